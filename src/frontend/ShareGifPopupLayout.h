#pragma once
// The share popup as the play scene places it.
namespace eng {
class Transform;
}

class ShareGifPopup;

/// The share popup under `parent` (the interface root when null), placed active so that it
/// sets itself up and hides when the scene starts. Its objects: "ShareButton", "CloseButton",
/// the preview "GifPreview" and the background "Back".
ShareGifPopup* BuildShareGifPopup(eng::Transform* parent = nullptr);
