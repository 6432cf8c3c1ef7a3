// The code-resend countdown: its text, the 120 seconds the resend button stays disabled, and the resend.
#include <gtest/gtest.h>

#include <string>

#include "account/start/countdown_format.h"
#include "engine/time.h"
#include "tests/account/start_fixture.h"

namespace {

using starttest::StartScreenFixture;

TEST(CountdownFormat, ShowsTwoDigitMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are not wrapped into hours or cut at two digits: 6000 seconds are 100 minutes and take
  // three places. Negative time shows as zero.
  for (const Case& c : {Case{120, "02:00"}, Case{119, "01:59"}, Case{61, "01:01"}, Case{60, "01:00"},
                        Case{59, "00:59"}, Case{9, "00:09"}, Case{0, "00:00"}, Case{-5, "00:00"},
                        Case{6000, "100:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(account::FormatCountdown(c.seconds), c.text);
  }
}

TEST(CountdownFormat, TruncatesTheTimeLeft) {
  struct Case {
    double end, now;
    int left;
  };
  // The fraction is dropped, not rounded: 0.01 seconds in, 119.99 are left and 119 is shown. Past
  // the end the result stays 0, where 120 - 500 would give -380.
  for (const Case& c : {Case{120.0, 0.0, 120}, Case{120.0, 0.01, 119}, Case{120.0, 119.99, 0}, Case{120.0, 120.0, 0},
                        Case{120.0, 500.0, 0}}) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(account::WholeSecondsLeft(c.end, c.now), c.left);
  }
}

using CountdownTest = StartScreenFixture;

TEST_F(CountdownTest, TheResendButtonWaits120SecondsThenSendsTheNumberAgain) {
  ToRegisterCodeStep();
  Main::Data::Timer& countdown = *screen->timer;
  // Despite its name, timeStart holds the moment the countdown ends.
  const double end = countdown.timeStart;
  EXPECT_NEAR(end - engine::Time::timeAsDouble(), 120.0, 0.05);
  StepFrames(1);
  EXPECT_EQ(countdown.TimerText->text(), "01:59");
  EXPECT_TRUE(countdown.TimerText->gameObject().activeSelf());
  EXPECT_FALSE(countdown.tryAgainBtn->interactable());
  EXPECT_FLOAT_EQ(countdown.tryAgainText->color().a, 0.5f);

  // Just before the end: still counting, the last second shown.
  while (engine::Time::timeAsDouble() + 1.0 / 60.0 < end - 0.5) StepFrames(1);
  // About half a second is left now, which truncates to 00:00 while the countdown still runs, so
  // the text alone does not tell that resending is allowed.
  StepFrames(1);
  EXPECT_TRUE(countdown.isTimerStart);
  EXPECT_EQ(countdown.TimerText->text(), "00:00");
  EXPECT_FALSE(countdown.tryAgainBtn->interactable());
  // A press on the disabled button must not send: the count stays at the one request that led to
  // this step.
  countdown.tryAgainBtn->Press();
  StepFrames(3);
  EXPECT_EQ(RequestsTo("/api/v1/users/register"), 1) << "no resend while counting";

  ASSERT_TRUE(StepUntil([&] { return !countdown.isTimerStart; }, 120));
  EXPECT_GE(engine::Time::timeAsDouble(), end);
  EXPECT_FALSE(countdown.TimerText->gameObject().activeSelf());
  EXPECT_TRUE(countdown.tryAgainBtn->interactable());
  EXPECT_EQ(countdown.tryAgainText->color(), countdown.tryColor);

  const std::string firstCode = server->SentCode("98", kNewNumber).value_or("");
  server->SetNextCode("13579");
  countdown.tryAgainBtn->Press();
  // Checked before any frame runs: the press itself locks the button, without waiting for the
  // server.
  EXPECT_FALSE(countdown.tryAgainBtn->interactable());
  EXPECT_TRUE(countdown.isTimerStart);
  ASSERT_TRUE(SettleAnswer()) << log.Joined();
  EXPECT_EQ(RequestsTo("/api/v1/users/register"), 2);
  EXPECT_EQ(server->SentCode("98", kNewNumber), "13579");
  EXPECT_NE(firstCode, "13579");
  // The tolerance is wider than at the start because frames pass while the answer is settling.
  EXPECT_NEAR(countdown.timeStart - engine::Time::timeAsDouble(), 120.0, 1.0) << "restarted by the answer";
}

}  // namespace
