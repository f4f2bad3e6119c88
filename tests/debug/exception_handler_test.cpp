/*
 * Checks that the handler writes one report to the log for an exception, and that reloading its
 * scene doesn't multiply the reports. The fixture registers a scene whose builder creates a
 * handler, so every load makes a new one; the first stays on as the shared instance and later
 * copies remove themselves.
 */
#include "debug/exception_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

namespace debug_test {
namespace {

using platform::Debug;
using torre::ExceptionHandler;

class ExceptionHandlerTest : public testing_support::EngineTest {
 protected:
  ExceptionHandlerTest() {
    engine->scenes().Register("Game", 0, [] {
      platform::GameObject* holder = platform::GameObject::Create("ExceptionHandler");
      holder->tag = "Handler";
      holder->AddComponent<ExceptionHandler>();
    });
  }

  [[nodiscard]] long Reports() const {
    // rfind with position 0 matches at the start of the line only, so a line that quotes the title
    // further on isn't counted.
    return std::count_if(logLines.begin(), logLines.end(),
                         [](const std::string& line) { return line.rfind("XError = Excepcion encontrada.", 0) == 0; });
  }
};

TEST_F(ExceptionHandlerTest, ReportsAnExceptionInItsOwnWordsAndNothingElse) {
  engine->scenes().LoadNow("Game");
  ExpectExceptionLogged("sin memoria");
  Debug::LogException("sin memoria");
  EXPECT_TRUE(Logged("XError = Excepcion encontrada.\n\nException: sin memoria\n\nStackTrace: "));
  // The report is itself a log line, so a count of one also shows that it doesn't set off another.
  EXPECT_EQ(Reports(), 1);

  for (const platform::LogType type :
       {platform::LogType::Error, platform::LogType::Assert, platform::LogType::Warning, platform::LogType::Log}) {
    Debug::Write(type, "no es una excepcion");
  }
  EXPECT_EQ(Reports(), 1);
}

TEST_F(ExceptionHandlerTest, OneReportPerExceptionAfterThreeReloads) {
  engine->scenes().LoadNow("Game");
  ExceptionHandler* first = ExceptionHandler::instance.get();
  ASSERT_NE(first, nullptr);
  ExpectExceptionLogged("fallo");
  for (int reload = 1; reload <= 3; ++reload) {
    engine->scenes().LoadScene("Game");
    Step();  // the reload at the frame's end builds a copy, which removes itself the next frame
    // Logged while the original and the copy both exist, the moment when two subscribed handlers
    // would report twice.
    Debug::LogException("fallo " + std::to_string(reload));
    EXPECT_EQ(Reports(), reload) << "while the copy of reload " << reload << " is still there";
    Step();
  }
  EXPECT_EQ(ExceptionHandler::instance.get(), first);
  EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("Handler").size(), 1u) << "the copies are gone";
  Debug::LogException("fallo final");
  // Three from the loop and the final one.
  EXPECT_EQ(Reports(), 4);
}

}  // namespace
}  // namespace debug_test
