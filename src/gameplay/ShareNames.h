#pragma once
// The names a recorded shot carries into the share service: the watermark in its corner and
// the stem of the file it is saved as.
#include <string>

class ShareNames {
public:
    /// Level label of the watermark: "Candy Shot · Level 3" for selectLevel 2.
    static std::string Watermark(int selectLevel);
    /// File name stem: "CandyShot-Level3" for selectLevel 2.
    static std::string FileStem(int selectLevel);
};
