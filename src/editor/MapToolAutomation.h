#pragma once
// The editor's automation: script commands (type, editor-aim, editor-shoot, editor-readout)
// and the `editor` block of the state snapshot.
#include <string>

class MapToolManager;

class MapToolAutomation {
public:
    /// Registers the commands and the snapshot block (idempotent).
    static void Register();
    /// The `editor` block for a running editor.
    static std::string SnapshotJson(const MapToolManager& tool);
    /// Where world point (x, y) appears, in the script's reference pixels (1280 x 720, origin
    /// at the bottom left).
    static void ReferenceOf(float x, float y, float& rx, float& ry);
};
