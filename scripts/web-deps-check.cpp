// Links one call into each library built for the web and prints OK when all succeed.
#include <btBulletDynamicsCommon.h>
#include <ft2build.h>

#include <cstdio>
#include FT_FREETYPE_H
#include <SDL.h>
#include <sqlite3.h>

namespace {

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

bool sqlite_answers() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return false;
  const bool ok = sqlite3_exec(db, "CREATE TABLE t(k TEXT PRIMARY KEY, v TEXT); INSERT INTO t VALUES('a','b');",
                               nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

bool sdl_starts() {
  if (SDL_Init(0) != 0) return false;
  SDL_Quit();
  return true;
}

}  // namespace

int main() {
  const struct {
    const char* name;
    bool ok;
  } results[] = {
      {"bullet", bullet_steps()},
      {"sdl2", sdl_starts()},
      {"freetype", freetype_starts()},
      {"sqlite", sqlite_answers()},
  };
  bool all = true;
  for (const auto& r : results) {
    if (!r.ok) std::printf("FAILED %s\n", r.name);
    all = all && r.ok;
  }
  if (all) std::printf("OK\n");
  return all ? 0 : 1;
}
