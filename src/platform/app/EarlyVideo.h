#pragma once
// SDL's video started for a window before anything else runs on other threads, with the X
// input method opened in the C locale.
//
// Opening the input method parses the locale's Compose table: for a UTF-8 locale that is the
// largest part of a window's start (about 14 ms of CPU here). The only typed text the game
// reads is digits, signs and '?' (number fields, the key help), which the C locale's input
// method gives the same way. The locale variable is changed only while video starts, before
// the picture decoders' threads exist, so no other thread reads the environment meanwhile.
namespace eng {

class EarlyVideo {
public:
    /// Starts video (a window's run only); the renderer starts it again on top of this.
    static void Start();
    /// Gives back what Start took (after the renderer stopped).
    static void Stop();
};

}  // namespace eng
