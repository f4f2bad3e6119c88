// The engine fixture's exception check, watched from outside: the fixture is run by
// hand and the failures its TearDown adds are caught instead of reported.
#include "support/engine_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/game_object.h"

using platform::GameObject;

namespace {

// Throws from the one callback whose name it was given and does nothing in the other, so a case
// can choose whether the exception comes during a frame or at destruction.
class Thrower : public platform::Component {
 public:
  explicit Thrower(std::string when) : when_(std::move(when)) {}
  void Update() override { Throw("Update"); }
  void OnDestroy() override { Throw("OnDestroy"); }

 private:
  void Throw(const std::string& callback) {
    if (callback == when_) throw std::runtime_error("thrown in " + callback);
  }
  std::string when_;
};

// The empty TestBody makes the fixture a concrete class that can be created as a local variable,
// and the using lines make the members the cases need callable from outside.
class FixtureRun : public testing_support::EngineTest {
 public:
  void TestBody() override {}
  using EngineTest::ExpectExceptionLogged;
  using EngineTest::Step;
  using EngineTest::TearDown;
};

struct Case {
  const char* name;
  std::function<void(FixtureRun&)> run;
  const char* failure;  // what the one failure says, or null for none
};

}  // namespace

TEST(EngineFixture, AnExceptionLineFailsTheTestUnlessItIsExpected) {
  // Returns a callable that adds a Thrower and runs one frame. It keeps just the pointer to the
  // name, which is a string literal and so outlives it.
  const auto throwIn = [](const char* callback) {
    return [callback](FixtureRun& fixture) {
      GameObject::Create("thrower")->AddComponent<Thrower>(callback);
      fixture.Step();
    };
  };
  const Case cases[] = {
      {"from a frame", throwIn("Update"), "unexpected exception logged: \"thrown in Update\""},
      {"expected",
       [&](FixtureRun& fixture) {
         // Announced before the frame that throws. The same exception in the case above, without
         // this line, is a failure.
         fixture.ExpectExceptionLogged("in Update");
         throwIn("Update")(fixture);
       },
       nullptr},
      {"while the engine shuts down", throwIn("OnDestroy"), "unexpected exception logged: \"thrown in OnDestroy\""},
      {"from another thread after the last frame",
       [](FixtureRun& fixture) {
         fixture.Step();
         // Joined at once, so the line is logged before TearDown looks for it.
         std::thread([] { platform::Debug::LogException("thrown on a worker"); }).join();
       },
       "unexpected exception logged: \"thrown on a worker\""},
      {"expected but never logged", [](FixtureRun& fixture) { fixture.ExpectExceptionLogged("in Update"); },
       "expected an exception line containing \"in Update\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      // The reporter is created first and so outlives the fixture, catching what TearDown adds.
      // Both are gone at the end of this block, so the checks after it report real failures again.
      FixtureRun fixture;
      c.run(fixture);
      // Called by hand, as the framework does not run this object. The OnDestroy case depends on
      // it: its Thrower is still alive here and throws while the engine shuts down, so the log
      // must be checked after that.
      fixture.TearDown();
    }
    if (!c.failure) {
      EXPECT_EQ(failures.size(), 0);
      continue;
    }
    // Exactly one, so a fixture that reports the same line twice fails here as well.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.failure), std::string::npos)
        << failures.GetTestPartResult(0).message();
  }
}
