// JavaScript library of the web build (emcc --js-library): replaces emscripten's own where the
// game needs it to behave otherwise.
mergeInto(LibraryManager.library, {
  // With Asyncify, emscripten's fsync writes the whole mount to IndexedDB and suspends the
  // caller until that is done, which the game's frames (a store commit syncs its file) cannot
  // survive. The page writes the data folder back after every change anyway (tools/web/pre.js):
  // fsync only asks for that write-back, and returns at once.
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function(fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return 8;  // EBADF
    }
    if (Module['candySyncSaves']) Module['candySyncSaves']();
    return 0;
  },
});
