/*
 * Keeps parents, children, one-time codes, tokens and push tokens in memory and answers the
 * account requests from them. The number-based operations read the number from the fields, turn it
 * into a key, then check it against the parents and, where a code is involved, against the code
 * stored for that purpose; the first failing check gives the refusal. Registration and password
 * reset take three calls in order (request, confirm, complete) with the same code in the last two,
 * while sign-in by code takes two. Registration and both sign-ins end in SignedIn, which issues
 * the token. The find helpers return pointers into the vectors, so these hold only until a parent
 * or child is added.
 */
#include "tools/rest_standin/accounts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <utility>

#include "platform/guid.h"

namespace standin {

using platform::Json;

namespace {

namespace message {
const char* const kCodeSent = "کد تأیید برای شما ارسال شد";
const char* const kAlreadyRegistered = "این شماره قبلاً ثبت‌نام شده است";
const char* const kNotRegistered = "این شماره ثبت‌نام نشده است";
const char* const kWrongCode = "کد واردشده صحیح نمی‌باشد";
const char* const kCodeAccepted = "کد تأیید شد";
const char* const kRegistered = "ثبت‌نام با موفقیت انجام شد";
const char* const kSignedIn = "ورود با موفقیت انجام شد";
const char* const kWrongPassword = "رمز عبور اشتباه است";
// Shared by several checks: an unreadable number, an empty or overlong password, a missing push
// token and a progress body that does not parse.
const char* const kBadField = "اطلاعات ارسال‌شده کامل نیست";
// Sent with the same error code as kBadField, so only the text tells a client that the gender was
// the bad field.
const char* const kBadGender = "اطلاعات کودک دلبندتان را به درستی وارد کنید";
const char* const kPasswordChanged = "رمز عبور با موفقیت تغییر کرد";
const char* const kSignedOut = "خروج با موفقیت انجام شد";
const char* const kUserFound = "اطلاعات کاربر";
const char* const kDeviceSaved = "دستگاه ثبت شد";
const char* const kProgressSaved = "پیشرفت ذخیره شد";
const char* const kPlayerNotFound = "کودک پیدا نشد";
}  // namespace message

// A null text, meaning a missing field, fails like a bad one, so lookup results can be passed in
// unchecked. Lengths count bytes and only ASCII 0 to 9 pass: a Persian digit is two UTF-8 bytes,
// both outside that range.
bool IsDigits(const std::string* text, std::size_t minLength, std::size_t maxLength) {
  return text != nullptr && text->size() >= minLength && text->size() <= maxLength &&
         std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The (prefix, number) of a request, when both are digit texts of a sensible length.
std::optional<std::pair<std::string, std::string>> ReadNumber(const std::vector<Field>& fields) {
  const std::string* prefix = FindField(fields, "mobile_number_prefix");
  const std::string* number = FindField(fields, "mobile_number");
  // "98" with "9121234567" passes; "+98" fails on its plus sign. "0098" passes too, but makes a
  // different key from "98".
  if (!IsDigits(prefix, 1, 4) || !IsDigits(number, 4, 15)) return std::nullopt;
  return std::make_pair(*prefix, *number);
}

// Missing and empty fields both come back as an empty string, so callers need a single empty()
// test for the two.
std::string Text(const std::vector<Field>& fields, std::string_view name) {
  const std::string* value = FindField(fields, name);
  return value == nullptr ? std::string() : *value;
}

std::uint64_t SecureRandomNumber() {
  std::uint64_t value = 0;
  if (!platform::FillSecureRandom(&value, sizeof value)) {
    std::random_device device;
    // random_device yields 32-bit values, so two draws fill the 64 bits. The cast must come before
    // the shift, as shifting a 32-bit value by 32 is undefined.
    value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  return value;
}

// The remainder lies in 0 .. 89999, so a draw of 90005 leaves 5 and gives "10005".
std::string RandomCode() {
  // 10000..99999: always five digits, never a leading zero that a careless client could drop.
  return std::to_string(10000 + SecureRandomNumber() % 90000);
}

std::string RandomToken() {
  std::array<std::uint8_t, 32> bytes{};
  if (!platform::FillSecureRandom(bytes.data(), bytes.size())) {
    // Fallback when the bulk fill fails: four 64-bit numbers are cut into eight bytes each, lowest
    // byte first. The array size must stay a multiple of 8, or i + j would run past its end.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
      const std::uint64_t value = SecureRandomNumber();
      for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
    }
  }
  std::string token;
  token.reserve(64);
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::uint8_t byte : bytes) {
    // High half first, so the byte 0xa3 is written as "a3" and 32 bytes give 64 characters.
    token.push_back(kHex[byte >> 4]);
    token.push_back(kHex[byte & 0x0f]);
  }
  return token;
}

// Fields that ChildSeed does not hold are sent as fixed empty or zero values, so every record has
// the same shape. Courses that are not an array are sent as an empty list.
Json PlayerRecord(int playerId, const ChildSeed& child) {
  return Json{
      {"id", playerId},
      {"first_name", child.firstName},
      {"last_name", ""},
      {"city", ""},
      {"grade", ""},
      {"country", ""},
      {"gender", child.gender},
      {"birthday", child.birthday},
      {"profile_picture", ""},
      {"avatar_id", 0},
      {"family_relationship", ""},
      {"app_usage_limit_min", 0},
      {"courses", child.courses.is_array() ? child.courses : Json::array()},
  };
}

}  // namespace

// ---- seeding and inspection -----------------------------------------------------------------------------------

Accounts::NumberKey Accounts::KeyOf(const std::string& prefix, const std::string& phoneNumber) {
  // The colon keeps different pairs apart: without it, "98" + "9121" and "989" + "121" would both
  // be "989121". Numbers from requests hold digits only, so they cannot contain a colon
  // themselves.
  return prefix + ":" + phoneNumber;
}

// Linear search that builds each parent's key afresh, so there is no index to keep in step with
// parents_. Gives nullptr when no parent has the number.
Accounts::Parent* Accounts::FindParent(const NumberKey& key) {
  for (Parent& parent : parents_) {
    if (KeyOf(parent.data.prefix, parent.data.phoneNumber) == key) return &parent;
  }
  return nullptr;
}

const Accounts::Parent* Accounts::FindParent(const NumberKey& key) const {
  // The cast picks the non-const overload, which changes nothing; without it this function would
  // call itself endlessly.
  return const_cast<Accounts*>(this)->FindParent(key);
}

const Accounts::Parent* Accounts::FindParentById(int userId) const {
  for (const Parent& parent : parents_) {
    if (parent.userId == userId) return &parent;
  }
  return nullptr;
}

// `owner` is written only on a hit, so callers must test the returned child before using it.
Accounts::Child* Accounts::FindChild(int playerId, Parent** owner) {
  for (Parent& parent : parents_) {
    for (Child& child : parent.children) {
      if (child.playerId == playerId) {
        *owner = &parent;
        return &child;
      }
    }
  }
  return nullptr;
}

int Accounts::AddParent(ParentSeed seed) {
  // Checked before an id is taken, so a refused seed uses up neither a user id nor player ids. 0
  // can mean failure because ids start at 1.
  if (FindParent(KeyOf(seed.prefix, seed.phoneNumber)) != nullptr) return 0;
  Parent parent;
  parent.userId = nextUserId_++;
  // The children are taken out before the seed moves into parent.data, so each is held once, in
  // Parent::children beside its player id.
  std::vector<ChildSeed> children = std::move(seed.children);
  seed.children.clear();
  parent.data = std::move(seed);
  // Player ids run on across all parents: if the first parent has two children, they get 101 and
  // 102, and the next parent's first child gets 103.
  for (ChildSeed& child : children) parent.children.push_back({nextPlayerId_++, std::move(child)});
  parents_.push_back(std::move(parent));
  return parents_.back().userId;
}

// The player id comes from the same counter as in AddParent, and is taken only once the user is
// found.
int Accounts::AddChild(int userId, ChildSeed child) {
  for (Parent& parent : parents_) {
    if (parent.userId == userId) {
      parent.children.push_back({nextPlayerId_++, std::move(child)});
      return parent.children.back().playerId;
    }
  }
  return 0;
}

// A second call returns 0 and changes nothing, since the sample number is then taken.
int Accounts::AddSampleUser() {
  ParentSeed seed;
  seed.prefix = kSamplePrefix;
  seed.phoneNumber = kSamplePhoneNumber;
  seed.password = kSamplePassword;
  seed.firstName = "مریم";
  // The birthday is in seconds since 1970: 18262 days of 86400 seconds give 1577836800.
  seed.children.push_back({"سارا", 2, 1577836800, SampleCourses()});  // born 2020-01-01
  return AddParent(std::move(seed));
}

std::optional<int> Accounts::UserIdOf(const std::string& prefix, const std::string& phoneNumber) const {
  const Parent* parent = FindParent(KeyOf(prefix, phoneNumber));
  if (parent == nullptr) return std::nullopt;
  return parent->userId;
}

// An unknown number gives false, just like a wrong password.
bool Accounts::PasswordIs(const std::string& prefix, const std::string& phoneNumber,
                          const std::string& password) const {
  const Parent* parent = FindParent(KeyOf(prefix, phoneNumber));
  return parent != nullptr && parent->data.password == password;
}

// Builds the record from the current state on each call, with the players in the order they were
// added. The user name joins prefix and number without the key's colon: "98" and "9121234567" give
// "989121234567".
std::optional<Json> Accounts::UserRecord(int userId) const {
  const Parent* parent = FindParentById(userId);
  if (parent == nullptr) return std::nullopt;
  Json players = Json::array();
  for (const Child& child : parent->children) players.push_back(PlayerRecord(child.playerId, child.data));
  return Json{
      {"id", parent->userId},
      {"first_name", parent->data.firstName},
      {"last_name", parent->data.lastName},
      {"city", ""},
      {"country", ""},
      {"mobile_number_prefix", parent->data.prefix},
      {"mobile_number", parent->data.phoneNumber},
      {"clear_cache_request", false},
      {"birthday", 0},
      {"gender", 0},
      {"user_name", parent->data.prefix + parent->data.phoneNumber},
      {"players", std::move(players)},
  };
}

// An unknown child gives nothing, while a child without progress gives its stored empty list, so
// callers can tell the two apart.
std::optional<Json> Accounts::ChildCourses(int playerId) const {
  for (const Parent& parent : parents_) {
    for (const Child& child : parent.children) {
      if (child.playerId == playerId) return child.data.courses;
    }
  }
  return std::nullopt;
}

// Reads lastCodeSent_ and not codes_, so a code can still be looked up here after it has been used
// up.
std::optional<std::string> Accounts::SentCode(const std::string& prefix, const std::string& phoneNumber) const {
  const auto found = lastCodeSent_.find(KeyOf(prefix, phoneNumber));
  if (found == lastCodeSent_.end()) return std::nullopt;
  return found->second;
}

// Queued codes go first and serve once each; the fixed code comes next and stays set; a random one
// is the last resort.
std::string Accounts::SendCode(CodePurpose purpose, const NumberKey& key) {
  std::string code;
  if (!nextCodes_.empty()) {
    code = std::move(nextCodes_.front());
    nextCodes_.pop_front();
  } else if (!fixedCode_.empty()) {
    code = fixedCode_;
  } else {
    code = RandomCode();
  }
  // Overwriting the record also clears `confirmed`, so a new request calls for a new confirmation
  // even if the code text is the same. Codes of the number for other purposes are untouched.
  codes_[{purpose, key}] = SentCodeRecord{code, false};
  lastCodeSent_[key] = code;
  return code;
}

// Leaves the record in place on a match and on a mismatch alike; callers test `confirmed` and
// erase the code themselves. The empty test keeps a request without an "otp" field from matching a
// record whose code is empty.
Accounts::SentCodeRecord* Accounts::MatchingCode(CodePurpose purpose, const NumberKey& key, const std::string& code) {
  const auto found = codes_.find({purpose, key});
  if (found == codes_.end() || code.empty() || found->second.code != code) return nullptr;
  return &found->second;
}

// Adds a token beside any the user already holds, so one user can be signed in several times at
// once. The id is not checked here but in UserOfToken.
std::string Accounts::IssueToken(int userId) {
  std::string token = RandomToken();
  tokens_[token] = userId;
  return token;
}

std::optional<int> Accounts::UserOfToken(const std::string& token) const {
  const auto found = tokens_.find(token);
  // IssueToken accepts any id, so a token whose user does not exist is treated as unknown.
  if (found == tokens_.end() || FindParentById(found->second) == nullptr) return std::nullopt;
  return found->second;
}

std::optional<std::string> Accounts::PushTokenOf(const std::string& deviceUuid) const {
  const auto found = pushTokens_.find(deviceUuid);
  if (found == pushTokens_.end()) return std::nullopt;
  return found->second;
}

// Keyed by device and not by user; a later token for the same device replaces the earlier one.
void Accounts::SetPushToken(const std::string& deviceUuid, const std::string& pushToken) {
  pushTokens_[deviceUuid] = pushToken;
}

// ---- route operations -----------------------------------------------------------------------------------------

Answer Accounts::SignedIn(int userId, const std::string& message) {
  return Ok(message, Json{{"token", IssueToken(userId)}});
}

Answer Accounts::RequestRegistrationCode(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  const NumberKey key = KeyOf(number->first, number->second);
  // Registration needs a free number, whereas the sign-in and reset requests need a registered
  // one. A refusal here stores no code.
  if (FindParent(key) != nullptr) return Refusal(error_code::kAlreadyRegistered, message::kAlreadyRegistered);
  SendCode(CodePurpose::kRegister, key);
  return Ok(message::kCodeSent);
}

Answer Accounts::ConfirmRegistrationCode(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  SentCodeRecord* code =
      MatchingCode(CodePurpose::kRegister, KeyOf(number->first, number->second), Text(fields, "otp"));
  if (code == nullptr) return Refusal(error_code::kWrongCode, message::kWrongCode);
  // Only marks the record: CompleteRegistration must find the same code again, so it cannot be
  // erased yet.
  code->confirmed = true;
  return Ok(message::kCodeAccepted);
}

Answer Accounts::CompleteRegistration(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  const std::string gender = Text(fields, "player_gender");
  const std::string password = Text(fields, "password");
  // The length is in bytes, 1 to 64, so a password of two-byte Persian letters can have at most 32
  // of them.
  if (!number || password.empty() || password.size() > 64) return Refusal(error_code::kBadField, message::kBadField);
  if (gender != "1" && gender != "2") return Refusal(error_code::kBadField, message::kBadGender);
  const NumberKey key = KeyOf(number->first, number->second);
  // Tested again because the number may have gained an account since the code was requested. It
  // also ensures that AddParent below cannot return 0, which would otherwise get a token.
  if (FindParent(key) != nullptr) return Refusal(error_code::kAlreadyRegistered, message::kAlreadyRegistered);
  SentCodeRecord* code = MatchingCode(CodePurpose::kRegister, key, Text(fields, "otp"));
  if (code == nullptr || !code->confirmed) return Refusal(error_code::kWrongCode, message::kWrongCode);
  // Erased only after the last check, so a refused attempt can be repeated with the same code.
  // `code` points into the erased record and must not be used below.
  codes_.erase({CodePurpose::kRegister, key});

  ParentSeed seed;
  seed.prefix = number->first;
  seed.phoneNumber = number->second;
  seed.password = password;
  // The new account starts with one child who has no name, no birthday and no courses. The gender
  // is "1" or "2" by now, so anything but "1" means 2.
  seed.children.push_back({"", gender == "1" ? 1 : 2, 0, Json::array()});
  return SignedIn(AddParent(std::move(seed)), message::kRegistered);
}

Answer Accounts::SignInWithPassword(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  const Parent* parent = FindParent(KeyOf(number->first, number->second));
  if (parent == nullptr) return Refusal(error_code::kNotRegistered, message::kNotRegistered);
  const std::string* password = FindField(fields, "password");
  // A missing, empty or wrong password gets the same refusal. The empty test matters because a
  // parent can be seeded without a password, and such an account cannot be entered this way.
  if (password == nullptr || password->empty() || *password != parent->data.password) {
    return Refusal(error_code::kWrongPassword, message::kWrongPassword);
  }
  return SignedIn(parent->userId, message::kSignedIn);
}

Answer Accounts::RequestSignInCode(const std::vector<Field>& queryFields) {
  const auto number = ReadNumber(queryFields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  const NumberKey key = KeyOf(number->first, number->second);
  if (FindParent(key) == nullptr) return Refusal(error_code::kNotRegistered, message::kNotRegistered);
  SendCode(CodePurpose::kSignIn, key);
  return Ok(message::kCodeSent);
}

Answer Accounts::SignInWithCode(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  const NumberKey key = KeyOf(number->first, number->second);
  const Parent* parent = FindParent(key);
  if (parent == nullptr) return Refusal(error_code::kNotRegistered, message::kNotRegistered);
  // Sign-in has no confirming step, so `confirmed` is not looked at. A wrong code leaves the
  // stored one usable.
  if (MatchingCode(CodePurpose::kSignIn, key, Text(fields, "otp")) == nullptr) {
    return Refusal(error_code::kWrongCode, message::kWrongCode);
  }
  codes_.erase({CodePurpose::kSignIn, key});
  return SignedIn(parent->userId, message::kSignedIn);
}

Answer Accounts::RequestPasswordReset(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  const NumberKey key = KeyOf(number->first, number->second);
  if (FindParent(key) == nullptr) return Refusal(error_code::kNotRegistered, message::kNotRegistered);
  // Stored under its own purpose, so a sign-in code of the same number does not match in the reset
  // calls.
  SendCode(CodePurpose::kReset, key);
  return Ok(message::kCodeSent);
}

Answer Accounts::ConfirmPasswordReset(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  if (!number) return Refusal(error_code::kBadField, message::kBadField);
  SentCodeRecord* code = MatchingCode(CodePurpose::kReset, KeyOf(number->first, number->second), Text(fields, "otp"));
  if (code == nullptr) return Refusal(error_code::kWrongCode, message::kWrongCode);
  code->confirmed = true;
  return Ok(message::kCodeAccepted);
}

Answer Accounts::UpdatePassword(const std::vector<Field>& fields) {
  const auto number = ReadNumber(fields);
  const std::string password = Text(fields, "password");
  if (!number || password.empty() || password.size() > 64) return Refusal(error_code::kBadField, message::kBadField);
  const NumberKey key = KeyOf(number->first, number->second);
  Parent* parent = FindParent(key);
  if (parent == nullptr) return Refusal(error_code::kNotRegistered, message::kNotRegistered);
  SentCodeRecord* code = MatchingCode(CodePurpose::kReset, key, Text(fields, "otp"));
  // A code that matches but was not confirmed first is refused exactly like a wrong one.
  if (code == nullptr || !code->confirmed) return Refusal(error_code::kWrongCode, message::kWrongCode);
  codes_.erase({CodePurpose::kReset, key});
  // Reached only after the code is used up, so another change needs a new request and
  // confirmation. The answer carries no token; the client signs in separately.
  parent->data.password = password;
  return Ok(message::kPasswordChanged);
}

// Succeeds for an unknown token as well, since erasing a missing key does nothing; repeating a
// sign-out is harmless.
Answer Accounts::SignOut(const std::string& token) {
  RevokeToken(token);
  return Ok(message::kSignedOut);
}

Answer Accounts::UserCheck(int userId) const {
  std::optional<Json> user = UserRecord(userId);
  // An unknown user is answered with HTTP status 401, unlike the other operations here, which use
  // a Refusal with an error code.
  if (!user) return HttpError(401, "دسترسی غیرمجاز");
  return Ok(message::kUserFound, Json{{"user", std::move(*user)}});
}

Answer Accounts::RegisterDevice(const std::string& deviceUuid, const std::vector<Field>& fields) {
  const std::string pushToken = Text(fields, "fcm_token");
  if (pushToken.empty()) return Refusal(error_code::kBadField, message::kBadField);
  SetPushToken(deviceUuid, pushToken);
  return Ok(message::kDeviceSaved);
}

Answer Accounts::UploadProgress(std::optional<int> userId, int playerId, const std::string& body) {
  // The body is parsed before the child is looked up, so a malformed body for an unknown child is
  // reported as a bad field.
  const std::optional<Json> progress = platform::ParseJsonObject(body);
  if (!progress) return Refusal(error_code::kBadField, message::kBadField);
  Parent* owner = nullptr;
  Child* child = FindChild(playerId, &owner);
  // The null test must come first, as `owner` is still null when no child was found. Another
  // user's child gets the same answer as one that does not exist.
  if (child == nullptr || (userId && owner->userId != *userId)) {
    return Refusal(error_code::kPlayerNotFound, message::kPlayerNotFound);
  }
  const platform::JsonView courses = platform::JsonView(*progress)["courses"];
  // The uploaded list replaces the stored one whole, without merging. A body without a "courses"
  // array leaves the stored list as it was.
  if (courses.IsArray()) child->data.courses = *courses.Raw();
  return Ok(message::kProgressSaved);
}

}  // namespace standin
