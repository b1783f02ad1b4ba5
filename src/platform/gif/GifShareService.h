#pragma once
// The GIF capture-and-share service the game talks to: it records the last seconds of a shot
// from the drawn frames, keeps the last recording for the preview, and shares it by encoding
// an animated GIF on a worker thread and saving it into the player's pictures folder, then
// opening it with the desktop's viewer. No account and no network: "shared" means saved and
// shown, after which the completed-sharing event is raised.
//
// Everything here is called on the main thread, and every event is raised on it (from a
// frame hook); only the encoding and the file writing run on the worker.
#include <functional>
#include <memory>
#include <string>

#include "platform/gif/GifEncoder.h"
#include "platform/gif/GifRecording.h"

namespace eng {

/// How a share is offered. On a desktop there is one way: the saved picture's file, the
/// stand-in for a link.
enum class GifShareStrategy { Link };

struct GifShareConfig {
    GifShareStrategy strategy = GifShareStrategy::Link;
    /// The message sent along; written into the GIF's comment.
    std::string message;
};

class GifShareService {
public:
    static constexpr int kFrameWidth = 320, kFrameHeight = 180;
    /// Captured frames per second (every second drawn frame at 60 per second).
    static constexpr int kCaptureRate = 30;
    static constexpr int kRingSeconds = 8;
    /// The last frame of a recording stays this long before the picture loops.
    static constexpr double kEndHoldSeconds = 1.0;

    /// Capturing and sharing work from now on (idempotent).
    static void Start();
    static bool IsStarted();

    /// The completed-sharing event: `handler` runs once for every share the service judges
    /// possibly completed. One handler per `owner`: adding again under the same owner
    /// replaces the first, so a screen that adds its handler each time it starts still gets
    /// one call a share.
    static void AddCompletedSharingHandler(const std::string& owner, std::function<void()> handler);
    static void RemoveCompletedSharingHandler(const std::string& owner);
    /// A share that failed (the picture could not be made or saved); `reason` for the log.
    static void AddShareFailedHandler(const std::string& owner, std::function<void(const std::string&)> handler);
    static void RemoveShareFailedHandler(const std::string& owner);

    /// Starts a new recording (ignored before Start; restarts one under way). `watermark` is
    /// stamped into the frames, in the corner farthest from the point (`keepClearX`,
    /// `keepClearY`) of the picture, fractions from its bottom-left corner (negative: none, the
    /// bottom-right corner); `fileStem` begins the shared file's name.
    static void StartRecording(const std::string& watermark, const std::string& fileStem, float keepClearX = -1,
                               float keepClearY = -1);
    /// Ends the recording; it becomes the last recording. No-op when none is under way.
    static void StopRecording();
    static bool IsRecording();
    /// Frames of the recording under way, or of the last one.
    static int FramesHeld();
    /// The last finished recording (watermark stamped), or null. Preview widgets play it.
    static std::shared_ptr<const GifRecording> LastRecording();

    /// Shares the last recording: encodes and saves it on the worker; the completed-sharing
    /// or the failed event follows on the main thread. Ignored while a share is under way.
    /// Returns whether a share was started.
    static bool Share(const GifShareConfig& config);
    static bool IsSharing();
    /// Blocks until the share under way has finished and raises its event (tests, exit).
    static void WaitForShare();

    /// The file the last successful share wrote, and the last failure's reason.
    static const std::string& LastWrittenFile();
    static const std::string& LastError();
    /// Figures of the last encoding.
    static const GifEncodeStats& LastStats();
    static double LastEncodeSeconds();

    /// "CandyShot-Level3-20250131-142501.gif" for stem "CandyShot-Level3" at that local time.
    static std::string FileName(const std::string& stem, int year, int month, int day, int hour, int minute,
                                int second);

    /// Stops everything, waits for the worker, forgets handlers and recordings (tests, exit).
    static void Reset();
};

}  // namespace eng
