// Libraries that keep memory for the life of the process, which LeakSanitizer would
// otherwise report at exit: fontconfig's configuration (built on the first font match),
// libdbus (SDL asks it about the desktop session) and Mesa's software driver, which never
// frees the sample buffers of a multisampled X11 window (2 MB a window, with nothing of
// ours on the stack). Compiled into every test program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n";
}
