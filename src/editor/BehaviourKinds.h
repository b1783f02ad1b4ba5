#pragma once
// The behaviour kinds (a block kind with a BlockBuild other than Plain), each registered once in
// BehaviourKinds.cpp: its play template, the editor's variant of it, how it reads and writes its
// layout records and its palette caption, into objects/BlockBuilds.
namespace BehaviourKinds {

/// Fills the table (once per process; later calls do nothing). Runs at start, before the
/// templates are registered and before any worker thread starts.
void Register();

}  // namespace BehaviourKinds
