#pragma once
// The stand-in's accounts: parents with their children and progress, the one-time codes sent, the sign-in tokens
// issued and the devices' push tokens, all in memory; and the account operations of the REST routes on them.
//
// Not thread-safe: RestStandIn holds the lock. Numbers are kept as the pair (prefix, number) of digit texts
// exactly as sent ("98", "9121234567"); nothing is normalised. One-time codes are 5 digits. A code is sent per
// number and purpose (registration, sign-in, password reset); a new request replaces the old code. The
// registration and reset codes are first confirmed, then used up by the completing request; a sign-in code is
// used up by the sign-in. Codes do not expire. Tokens are 64 random hexadecimal digits and stay valid until
// sign-out.
//
// Every operation takes the request's fields (form or query, see request_log.h) and gives the answer (answers.h);
// bad or missing fields give a refusal with error code 101, never an exception.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "tools/rest_standin/answers.h"
#include "tools/rest_standin/request_log.h"

namespace standin {

struct ChildSeed {
  std::string firstName;
  int gender = 0;  // 1 boy, 2 girl, 0 not set
  long long birthday = 0;
  platform::Json courses = platform::Json::array();  // the user record's "courses" list of this child
};

struct ParentSeed {
  std::string prefix = "98";
  std::string phoneNumber;
  std::string password;
  std::string firstName;
  std::string lastName;
  std::vector<ChildSeed> children;
};

// The seeded sample user (AddSampleUser): a parent with one girl and a few played levels.
inline constexpr const char* kSamplePrefix = "98";
inline constexpr const char* kSamplePhoneNumber = "9120000000";
inline constexpr const char* kSamplePassword = "1234";

class Accounts {
 public:
  enum class CodePurpose { kRegister, kSignIn, kReset };

  // ---- seeding and inspection -----------------------------------------------------------------------------------
  // Adds a parent; gives the new user id (from 1), or 0 when the number has an account already.
  int AddParent(ParentSeed seed);
  // Adds a child to a user; gives the new player id (from 101), or 0 for an unknown user.
  int AddChild(int userId, ChildSeed child);
  int AddSampleUser();
  std::optional<int> UserIdOf(const std::string& prefix, const std::string& phoneNumber) const;
  bool PasswordIs(const std::string& prefix, const std::string& phoneNumber, const std::string& password) const;
  // The user record that the user check sends for `userId` (nothing for an unknown user).
  std::optional<platform::Json> UserRecord(int userId) const;
  std::optional<platform::Json> ChildCourses(int playerId) const;

  // The next code sent is `code` (queued: each call serves one code). Without one, `fixedCode` if set, else random.
  void SetNextCode(std::string code) { nextCodes_.push_back(std::move(code)); }
  void SetFixedCode(std::string code) { fixedCode_ = std::move(code); }
  // The last code sent to the number, whatever its purpose (the parent's text-message inbox).
  std::optional<std::string> SentCode(const std::string& prefix, const std::string& phoneNumber) const;

  std::string IssueToken(int userId);
  std::optional<int> UserOfToken(const std::string& token) const;
  void RevokeToken(const std::string& token) { tokens_.erase(token); }

  // The push token last registered for a device id (by the configuration request or the devices route).
  std::optional<std::string> PushTokenOf(const std::string& deviceUuid) const;
  void SetPushToken(const std::string& deviceUuid, const std::string& pushToken);

  // ---- route operations -----------------------------------------------------------------------------------------
  Answer RequestRegistrationCode(const std::vector<Field>& fields);
  Answer ConfirmRegistrationCode(const std::vector<Field>& fields);
  Answer CompleteRegistration(const std::vector<Field>& fields);
  Answer SignInWithPassword(const std::vector<Field>& fields);
  Answer RequestSignInCode(const std::vector<Field>& queryFields);
  Answer SignInWithCode(const std::vector<Field>& fields);
  Answer RequestPasswordReset(const std::vector<Field>& fields);
  Answer ConfirmPasswordReset(const std::vector<Field>& fields);
  Answer UpdatePassword(const std::vector<Field>& fields);
  Answer SignOut(const std::string& token);
  Answer UserCheck(int userId) const;
  Answer RegisterDevice(const std::string& deviceUuid, const std::vector<Field>& fields);
  // `userId` nothing: the upload was accepted without a sign-in token (any child may be written).
  Answer UploadProgress(std::optional<int> userId, int playerId, const std::string& body);

 private:
  struct Child {
    int playerId = 0;
    ChildSeed data;
  };
  struct Parent {
    int userId = 0;
    ParentSeed data;  // `children` unused: see `children` below
    std::vector<Child> children;
  };
  struct SentCodeRecord {
    std::string code;
    bool confirmed = false;
  };
  using NumberKey = std::string;  // prefix + ':' + number

  static NumberKey KeyOf(const std::string& prefix, const std::string& phoneNumber);
  Parent* FindParent(const NumberKey& key);
  const Parent* FindParent(const NumberKey& key) const;
  const Parent* FindParentById(int userId) const;
  Child* FindChild(int playerId, Parent** owner);
  std::string SendCode(CodePurpose purpose, const NumberKey& key);
  // The code record of (purpose, number) when `code` matches it; nullptr otherwise.
  SentCodeRecord* MatchingCode(CodePurpose purpose, const NumberKey& key, const std::string& code);
  Answer SignedIn(int userId, const std::string& message);

  std::vector<Parent> parents_;
  std::map<std::pair<CodePurpose, NumberKey>, SentCodeRecord> codes_;
  std::map<NumberKey, std::string> lastCodeSent_;
  std::deque<std::string> nextCodes_;
  std::string fixedCode_;
  std::map<std::string, int> tokens_;
  std::map<std::string, std::string> pushTokens_;
  int nextUserId_ = 1;
  int nextPlayerId_ = 101;
};

}  // namespace standin
