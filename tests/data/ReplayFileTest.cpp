// The replay file: what the writer makes reads back the same, a changed layout hashes
// differently, and every kind of bad file is told apart with a message naming the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/MapTableInfo.h"
#include "data/ReplayFile.h"

namespace {

using Status = ReplayFile::ReadResult::Status;

ReplayRecord Sample() {
    ReplayRecord r;
    r.level = 11;
    r.layoutHash = 0x9f0c3a5e7d21b468ull;
    r.gameVersion = "0.1";
    r.seed = 18446744073709551615ull;
    r.cookies = {0, 2};
    r.shots = {{95, -39.7f, 60}, {412, 0.1f, 412}, {900, -0.0f, 800}};
    r.giveUps = {300, 700};
    r.targets = 3;
    r.points = 580;
    return r;
}

const std::string kGood = ReplayFile::Write(Sample());

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(ReplayFile, WritesASmallTextThatReadsBackEqual) {
    EXPECT_LT(kGood.size(), 300u);
    EXPECT_EQ(kGood.rfind("candy-shot replay 1\n", 0), 0u);
    const auto read = ReplayFile::Parse(kGood);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.record, Sample());
    // A file sent through a mail program comes back with CR LF line ends.
    std::string crlf;
    for (char c : kGood) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(ReplayFile::Parse(crlf).ok());
}

TEST(ReplayFile, TellsEveryKindOfBadFileApart) {
    struct Case {
        std::string text;
        Status status;
        const char* says;
    };
    const Case cases[] = {
        {"", Status::Truncated, "empty"},
        {kGood.substr(0, kGood.size() / 2), Status::Truncated, "cut short"},
        {kGood.substr(0, kGood.size() - 4), Status::Truncated, "cut short"},
        {Replace(kGood, "replay 1", "replay 2"), Status::FutureVersion, "newer version"},
        {Replace(kGood, "replay 1", "replay 0"), Status::Malformed, "line 1"},
        {"GIF89a" + kGood, Status::Malformed, "line 1"},
        {Replace(kGood, "level 11", "level -1"), Status::Malformed, "line 2"},
        {Replace(kGood, "level 11", "level 11 12"), Status::Malformed, "line 2"},
        {Replace(kGood, "layout 9f0c", "layout 9f0"), Status::Malformed, "hexadecimal"},
        {Replace(kGood, "seed 18446744073709551615", "seed 18446744073709551616"), Status::Malformed, "seed"},
        {Replace(kGood, "cookies 0 2", "cookies 2 0"), Status::Malformed, "ascending"},
        {Replace(kGood, "shot 412 0.1 412", "shot 90 0.1 90"), Status::Malformed, "before the one above"},
        {Replace(kGood, "shot 412 0.1 412", "shot 412 nan 412"), Status::Malformed, "angle"},
        {Replace(kGood, "shot 412 0.1 412", "shot 412 1e9 412"), Status::Malformed, "angle"},
        {Replace(kGood, "shots 3", "shots 2"), Status::Malformed, "says 2 shots but lists 3"},
        {Replace(kGood, "giveup 700", "giveup 200"), Status::Malformed, "give-up before"},
        {Replace(kGood, "targets 3\n", ""), Status::Malformed, "no 'targets' line"},
        {Replace(kGood, "points 580", "points 580\npoints 9999"), Status::Malformed, "second 'points'"},
        {Replace(kGood, "points 580", "speed 2"), Status::Malformed, "unknown line 'speed'"},
        {Replace(kGood, "game 0.1", "game 0.1\x1b[2J"), Status::Malformed, "control character"},
        {kGood + "shot 1000 3 1000\n", Status::Malformed, "after the 'end'"},
        {Replace(kGood, "shot 412 0.1 412", "shot 412 0.1 413"), Status::Malformed, "not after the shot"},
        {Replace(kGood, "shot 412 0.1 412", "shot 412 0.1"), Status::Malformed, "the frame of the aim"},
        {kGood + std::string(ReplayFile::kSizeLimit, '\n'), Status::Refused, "larger than 4 KB"},
    };
    for (const Case& c : cases) {
        const auto read = ReplayFile::Parse(c.text);
        EXPECT_EQ(read.status, c.status) << c.text;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error << "\nfor:\n" << c.text;
    }
    std::string eleven = kGood;
    for (int i = 0; i < 8; ++i)
        eleven = Replace(eleven, "shots 3", "shot " + std::to_string(1000 + i) + " 5 1000\nshots 3");
    EXPECT_NE(ReplayFile::Parse(eleven).error.find("more than 10 shots"), std::string::npos);
}

TEST(ReplayFile, LoadsOnlyAPlainFileWithinItsLimit) {
    const auto dir = std::filesystem::temp_directory_path() / ("replayfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.replay") << kGood;
    std::ofstream(dir / "big.replay") << std::string(ReplayFile::kSizeLimit + 1, 'x');
    EXPECT_TRUE(ReplayFile::Load(dir / "good.replay").ok());
    EXPECT_EQ(ReplayFile::Load(dir / "none.replay").status, Status::Missing);
    const auto big = ReplayFile::Load(dir / "big.replay");
    EXPECT_EQ(big.status, Status::Refused);
    EXPECT_NE(big.error.find("4 KB"), std::string::npos) << big.error;
    EXPECT_EQ(ReplayFile::Load(dir).status, Status::Refused);  // a folder
    std::filesystem::remove_all(dir);
}

TEST(ReplayFile, LayoutHashFollowsEveryPiece) {
    MapTableInfo a;
    a.Blocks.resize(2);
    MapTableInfo b = a;
    EXPECT_EQ(ReplayFile::LayoutHash(a), ReplayFile::LayoutHash(b));
    b.Blocks[1].pos.x += 0.01f;
    EXPECT_NE(ReplayFile::LayoutHash(a), ReplayFile::LayoutHash(b));
}
