// Libraries that keep memory for the life of the process, which LeakSanitizer would
// otherwise report at exit: fontconfig's configuration (built on the first font match)
// and libdbus (SDL asks it about the desktop session). Compiled into every test program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
