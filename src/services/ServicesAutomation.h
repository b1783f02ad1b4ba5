#pragma once
// Script commands that act for the platform services (automation only, never on a player's
// path): `ads finish|close|skip|fail` for the viewer of the video on screen (and `ads show`, which
// asks for a video as a reward screen would), `push FILE` for
// an arriving push message.
class ServicesAutomation {
public:
    static void Register();
};
