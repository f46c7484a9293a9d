// The Windows build carries its icon in the program file, as the system's
// icon group "MAINICON": nine images, largest first.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

#pragma pack(push, 2)
// Packed to 2 so that each entry is 14 bytes, as the group resource lays them out. id names the
// matching icon resource.
struct GroupEntry
{
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ProgramIcon, MainIconGroupHoldsNineImagesLargestFirst)
{
    const HRSRC group = FindResourceA(nullptr, "mainicon", MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, group)));
    ASSERT_NE(data, nullptr);
    // The group header is three words (reserved, type, count), so the count is at offset 4 and the
    // entries start at 6.
    const WORD count = *reinterpret_cast<const WORD*>(data + 4);
    const int sizes[] = {256, 128, 64, 48, 40, 32, 24, 20, 16};
    ASSERT_EQ(count, std::size(sizes));
    const auto* entries = reinterpret_cast<const GroupEntry*>(data + 6);
    for (WORD i = 0; i < count; ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(entries[i].width == 0 ? 256 : entries[i].width, sizes[i]); // 0 stands for 256
        EXPECT_EQ(entries[i].bitCount, 32);
        const HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(entries[i].id), MAKEINTRESOURCEA(3)); // RT_ICON
        ASSERT_NE(image, nullptr);
        // Each image resource must be exactly as large as its group entry declares.
        EXPECT_EQ(SizeofResource(nullptr, image), entries[i].bytes);
    }
}

} // namespace
