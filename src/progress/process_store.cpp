/*
 * Runs a store's save callback only when its file does not exist yet, logging each step under the
 * owner's name.
 */
#include "progress/process_store.h"

#include "platform/core/log.h"
#include "progress/save_file.h"

namespace torre {

bool SaveWhenMissing(std::string_view owner, std::string_view fileName, std::string_view existingLine,
                     const std::function<void()>& save) {
  const std::string prefix = std::string(owner) + ": ";
  platform::Debug::Log(prefix + "Checkeando si existe el archivo.");
  if (SaveFileExists(fileName)) {
    platform::Debug::Log(prefix + std::string(existingLine));
    return false;
  }
  platform::Debug::Log(prefix + "El archivo no existe, creandolo.");
  // If save throws, the exception passes to the caller and the line that reports the file as
  // created is not logged.
  save();
  platform::Debug::Log(prefix + "Archivo creado.");
  return true;
}

}  // namespace torre
