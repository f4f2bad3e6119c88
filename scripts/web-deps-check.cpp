// Links one call into each library built for the web, and uses each header-only one,
// and prints OK when all succeed.
#include <btBulletDynamicsCommon.h>
#include <ft2build.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>
#include FT_FREETYPE_H
#include <SDL.h>
#include <sqlite3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// The world is declared after the parts it points to and so is destroyed before them; the body is
// taken out by hand because it is destroyed before the world. Sixty steps of 1/60 s make one
// second of falling, about 5 units from a height of 10, and any drop at all passes.
bool bullet_steps() {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -10, 0));
  btSphereShape shape(0.5f);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
  btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &shape, btVector3(0, 0, 0)));
  world.addRigidBody(&ball);
  for (int i = 0; i < 60; ++i) world.stepSimulation(1.0f / 60.0f);
  const bool fell = ball.getWorldTransform().getOrigin().getY() < 10.0f;
  world.removeRigidBody(&ball);
  return fell;
}

bool freetype_starts() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Done_FreeType(library);
  return true;
}

// The database lives in memory, so no file system is needed. Both statements go through one call,
// which stops at the first that fails.
bool sqlite_answers() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return false;
  const bool ok = sqlite3_exec(db, "CREATE TABLE t(k TEXT PRIMARY KEY, v TEXT); INSERT INTO t VALUES('a','b');",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Asks for events and timers only, which need no display. The 5 ms wait is there because the tick
// count is in whole milliseconds and might not move between two immediate reads.
bool sdl_starts() {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  const Uint32 start = SDL_GetTicks();
  SDL_Delay(5);
  const bool ticks = SDL_GetTicks() > start;
  SDL_Quit();
  return ticks;
}

// Node has no canvas, so this runs only in a browser; under node, linking it is the check
// that the video and GL parts the game calls are in the library.
bool sdl_opens_window() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  // The context attributes have to be set before the window is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  bool ok = context != nullptr;
  if (ok) {
    SDL_GL_SetSwapInterval(1);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_GL_SwapWindow(window);
    // On a high-density display the drawable can be larger than the 64 x 64 asked for, so only a
    // positive size is required.
    ok = width > 0 && height > 0;
    SDL_GL_DeleteContext(context);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return ok;
}

// A quarter turn about y takes (1, 0, 0) to (0, 0, -1), so z + 1 should be zero to within
// rounding.
bool glm_transforms() {
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::vec4 p = turn * glm::vec4(1, 0, 0, 1);
  return glm::abs(p.z + 1.0f) < 1e-5f;
}

bool json_round_trips() {
  const auto parsed = nlohmann::json::parse(R"({"level": 22, "name": "torre"})");
  return parsed.at("level").get<int>() == 22 && nlohmann::json::parse(parsed.dump()) == parsed;
}

bool cli_parses() {
  CLI::App app{"check"};
  int frames = 0;
  app.add_option("--frames", frames);
  // The false says that the string does not begin with a program name. A parse error is thrown,
  // not returned.
  app.parse("--frames 7", false);
  return frames == 7;
}

// Four RGB pixels, with rows 2 * 3 = 6 bytes apart. The encoder hands its output to the callback,
// which appends it, so it may come in several pieces. A PNG opens with an 8-byte signature whose
// second byte is 'P'.
bool stb_writes_png() {
  const unsigned char pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::vector<unsigned char> png;
  const auto append = [](void* to, void* data, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(to);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + size);
  };
  return stbi_write_png_to_func(append, &png, 2, 2, 3, pixels, 2 * 3) != 0 && png.size() > 8 && png[1] == 'P';
}

}  // namespace

int main(int argc, char** argv) {
  // The window check runs alone and prints nothing; the exit code is its only answer.
  if (argc > 1 && std::string_view(argv[1]) == "--window") return sdl_opens_window() ? 0 : 1;
  // Every check runs while this table is being filled, in the order listed, so one failure does
  // not keep the others from being reported.
  const struct {
    const char* name;
    bool ok;
  } results[] = {
      {"bullet", bullet_steps()},   {"sdl2", sdl_starts()},    {"freetype", freetype_starts()},
      {"sqlite", sqlite_answers()}, {"glm", glm_transforms()}, {"json", json_round_trips()},
      {"cli11", cli_parses()},      {"stb", stb_writes_png()},
  };
  bool all = true;
  for (const auto& r : results) {
    if (!r.ok) std::printf("FAILED %s\n", r.name);
    all = all && r.ok;
  }
  if (all) std::printf("OK\n");
  return all ? 0 : 1;
}
