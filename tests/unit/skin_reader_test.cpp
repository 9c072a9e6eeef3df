// The skin engine's reader: the carried skins are read, and every malformed file is refused
// without a byte outside it being touched (the sanitizer build watches the reads).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/skin_files.h"
#include "skin/skin_format.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the characters without a terminator, so a tag or magic takes exactly its length in bytes.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Little-endian, low byte first: 0x0102 appends 02 then 01.
void AppendU16(Bytes& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

// Little-endian over four bytes, the width of a section's length field.
void AppendU32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back((value >> (8 * i)) & 0xFF);
}

// One tagged block, written by Build as four tag bytes, a 32-bit length and then the payload.
struct Section {
    std::string tag;
    Bytes payload;
    // Declared payload length when it should not match the payload.
    std::int64_t declaredLength = -1;
};

// A count byte followed by colourBytes bytes of value i * 7 cut to a byte; the valid default is 20
// colours in 60 bytes, three per colour, and the count is cut to one byte like the fill.
Bytes PalettePayload(unsigned count, std::size_t colourBytes) {
    Bytes payload{static_cast<unsigned char>(count)};
    for (std::size_t i = 0; i < colourBytes; ++i)
        payload.push_back(static_cast<unsigned char>(i * 7));
    return payload;
}

// Four single bytes, then the face letters with no terminator; faceLength is written apart from
// the face so a case can make the two disagree. The weight bytes read back in hundreds, 4 as 400
// and 7 as 700.
Bytes FontPayload(unsigned height, unsigned weight, unsigned captionWeight, unsigned faceLength,
                  const std::string& face) {
    Bytes payload;
    for (unsigned value : {height, weight, captionWeight, faceLength})
        payload.push_back(static_cast<unsigned char>(value));
    for (char letter : face)
        payload.push_back(static_cast<unsigned char>(letter));
    return payload;
}

// The defaults build a skin the reader accepts; each malformed case changes one thing from here.
struct SkinParts {
    std::string magic = ".SHE";
    unsigned version = 1;
    std::vector<Section> sections = {
        {"NAME", Text("Test Skin")},
        {"PALT", PalettePayload(20, 60)},
        {"FONT", FontPayload(12, 4, 7, 6, "SimSun")},
        {"SHAP", {3, 1}},
    };
    // Negative means write the real section count; zero or more writes this value instead, even
    // when it disagrees.
    int declaredCount = -1;
    Bytes trailing;

    // Returns the first section with the tag, or null; the malformed cases dereference it
    // unchecked, so they name only tags the defaults contain.
    Section* Find(const std::string& tag) {
        for (Section& section : sections)
            if (section.tag == tag)
                return &section;
        return nullptr;
    }

    // Layout: four magic bytes, u16 version, u16 section count, the sections in order, then the
    // trailing bytes. The default file opens with 8 header bytes, then NAME as 4 + 4 + 9 bytes.
    Bytes Build() const {
        Bytes out = Text(magic);
        AppendU16(out, version);
        AppendU16(out, declaredCount >= 0 ? declaredCount : static_cast<int>(sections.size()));
        for (const Section& section : sections) {
            Bytes tag = Text(section.tag);
            out.insert(out.end(), tag.begin(), tag.end());
            AppendU32(out, section.declaredLength >= 0
                               ? static_cast<std::uint32_t>(section.declaredLength)
                               : static_cast<std::uint32_t>(section.payload.size()));
            out.insert(out.end(), section.payload.begin(), section.payload.end());
        }
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }
};

// Reads from a heap block of exactly the file's size, so that a read past its end is a sanitizer
// report rather than a silent look at whatever follows.
bool ReadExact(const Bytes& file, skin::Skin* out) {
    // An empty file still gets one byte so the block exists, but the size passed stays zero, so
    // that byte is never part of the file.
    std::unique_ptr<unsigned char[]> block(new unsigned char[file.size() + (file.empty() ? 1 : 0)]);
    std::copy(file.begin(), file.end(), block.get());
    return skin::ReadSkin(block.get(), file.size(), out);
}

TEST(SkinReader, CarriedSkins_AllReadWithDistinctNames) {
    std::set<std::string> names;
    // Skins are numbered from 1, so skin n sits at index n - 1.
    for (int number = 1; number <= resources::kSkinFileCount; ++number) {
        const resources::CarriedFile& file = resources::SkinFiles[number - 1];
        skin::Skin read;
        ASSERT_TRUE(skin::ReadSkin(file.bytes, file.size, &read)) << "skin " << number;
        EXPECT_FALSE(read.fontFace.empty());
        names.insert(read.name);
    }
    // The set equals the count only if no two carried skins share a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(resources::kSkinFileCount));
}

TEST(SkinReader, CarriedNeighbours_DifferVisiblyInCaptionAndBackground) {
    // Sum of the absolute channel differences; for example (10,20,30) against (0,0,0) gives 60.
    auto distance = [](const skin::Colour& a, const skin::Colour& b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    skin::Skin previous;
    ASSERT_TRUE(
        skin::ReadSkin(resources::SkinFiles[0].bytes, resources::SkinFiles[0].size, &previous));
    for (int number = 2; number <= resources::kSkinFileCount; ++number) {
        skin::Skin current;
        ASSERT_TRUE(skin::ReadSkin(resources::SkinFiles[number - 1].bytes,
                                   resources::SkinFiles[number - 1].size, &current));
        // Caption and background changes together must exceed 90, so two neighbours may share one
        // colour if the other differs strongly.
        EXPECT_GT(distance(previous[skin::ColourRole::CaptionActiveLeft],
                           current[skin::ColourRole::CaptionActiveLeft]) +
                      distance(previous[skin::ColourRole::Background],
                               current[skin::ColourRole::Background]),
                  90)
            << "skins " << number - 1 << " and " << number;
        // Each skin is compared only with the one before it, not with every other skin.
        previous = current;
    }
}

TEST(SkinReader, BuiltSkin_FieldsReadAsWritten) {
    SkinParts parts;
    // An unknown NOTE section after NAME must be skipped; the written count becomes 5 and still
    // matches, since declaredCount stays negative.
    parts.sections.insert(parts.sections.begin() + 1, {"NOTE", Text("skipped by the reader")});
    skin::Skin read;
    ASSERT_TRUE(ReadExact(parts.Build(), &read));
    EXPECT_EQ(read.name, "Test Skin");
    EXPECT_EQ(read.fontFace, "SimSun");
    EXPECT_EQ(read.fontHeight, 12);
    EXPECT_EQ(read.textWeight, 400);
    EXPECT_EQ(read.captionWeight, 700);
    EXPECT_EQ(read.cornerRadius, 3);
    EXPECT_TRUE(read.captionGradient);
    // With 60 palette bytes of value i * 7, the last colour starts at byte 57: red is 399 & 0xFF =
    // 143 and blue, at byte 59, is 413 & 0xFF = 157.
    const skin::Colour& last = read.colours[skin::kColourRoleCount - 1];
    EXPECT_EQ(read[skin::ColourRole::CaptionActiveLeft].red, 0);
    EXPECT_EQ(last.red, (57 * 7) & 0xFF);
    EXPECT_EQ(last.blue, (59 * 7) & 0xFF);
}

// what labels the failing case in the test output; breakIt changes a fresh valid SkinParts in
// place.
struct Malformed {
    const char* what;
    std::function<void(SkinParts&)> breakIt;
};

// The refused values sit on both sides of the defaults: heights 7 and 33 around 12, weights 0 and
// 10 around 4 and 7, palette counts 19 and 21 around 20, and lengths one short or one long.
const Malformed kMalformed[] = {
    {"magic", [](SkinParts& p) { p.magic = ".SHF"; }},
    {"magic case", [](SkinParts& p) { p.magic = ".she"; }},
    {"version 0", [](SkinParts& p) { p.version = 0; }},
    {"version 2", [](SkinParts& p) { p.version = 2; }},
    {"no sections", [](SkinParts& p) { p.declaredCount = 0; }},
    {"17 sections",
     [](SkinParts& p) {
         // Pads to 17 sections with empty NOTE sections; the count follows the real size, so only
         // the section limit is broken.
         p.sections.resize(17, {"NOTE", {}});
     }},
    {"count above sections", [](SkinParts& p) { p.declaredCount = 5; }},
    {"count below sections", [](SkinParts& p) { p.declaredCount = 3; }},
    {"huge count", [](SkinParts& p) { p.declaredCount = 0xFFFF; }},
    {"trailing byte", [](SkinParts& p) { p.trailing = {0}; }},
    {"trailing section header", [](SkinParts& p) { p.trailing = Text("NOTE"); }},
    {"length past end", [](SkinParts& p) { p.Find("SHAP")->declaredLength = 3; }},
    {"length far past end", [](SkinParts& p) { p.Find("NAME")->declaredLength = 0xFFFFFFFF; }},
    {"length wraps offset", [](SkinParts& p) { p.Find("NAME")->declaredLength = 0xFFFFFFF8; }},
    {"tag not text",
     [](SkinParts& p) {
         // The explicit length keeps all four bytes, including the 0x01 in the tag.
         p.sections.push_back({std::string("N\x01ME", 4), {}});
     }},
    {"name empty", [](SkinParts& p) { p.Find("NAME")->payload.clear(); }},
    {"name 49 bytes", [](SkinParts& p) { p.Find("NAME")->payload = Bytes(49, 'a'); }},
    {"name control", [](SkinParts& p) { p.Find("NAME")->payload[2] = 0x07; }},
    {"name high byte", [](SkinParts& p) { p.Find("NAME")->payload[0] = 0xC4; }},
    {"name twice",
     [](SkinParts& p) {
         p.sections.push_back({"NAME", Text("Again")});
     }},
    {"palette 19", [](SkinParts& p) { p.Find("PALT")->payload = PalettePayload(19, 57); }},
    {"palette 21", [](SkinParts& p) { p.Find("PALT")->payload = PalettePayload(21, 63); }},
    {"palette short", [](SkinParts& p) { p.Find("PALT")->payload = PalettePayload(20, 59); }},
    {"palette long", [](SkinParts& p) { p.Find("PALT")->payload = PalettePayload(20, 61); }},
    {"palette empty", [](SkinParts& p) { p.Find("PALT")->payload.clear(); }},
    {"font height 7", [](SkinParts& p) { p.Find("FONT")->payload[0] = 7; }},
    {"font height 33", [](SkinParts& p) { p.Find("FONT")->payload[0] = 33; }},
    {"text weight 0", [](SkinParts& p) { p.Find("FONT")->payload[1] = 0; }},
    {"text weight 10", [](SkinParts& p) { p.Find("FONT")->payload[1] = 10; }},
    {"caption weight 0", [](SkinParts& p) { p.Find("FONT")->payload[2] = 0; }},
    {"caption weight 10", [](SkinParts& p) { p.Find("FONT")->payload[2] = 10; }},
    {"face length 0", [](SkinParts& p) { p.Find("FONT")->payload = FontPayload(12, 4, 7, 0, ""); }},
    {"face length 32",
     [](SkinParts& p) {
         p.Find("FONT")->payload = FontPayload(12, 4, 7, 32, std::string(32, 'F'));
     }},
    {"face longer than said",
     [](SkinParts& p) { p.Find("FONT")->payload = FontPayload(12, 4, 7, 5, "SimSun"); }},
    {"face shorter than said",
     [](SkinParts& p) { p.Find("FONT")->payload = FontPayload(12, 4, 7, 7, "SimSun"); }},
    {"face control", [](SkinParts& p) { p.Find("FONT")->payload[5] = 0; }},
    {"font cut", [](SkinParts& p) { p.Find("FONT")->payload.resize(3); }},
    {"corner 9", [](SkinParts& p) { p.Find("SHAP")->payload[0] = 9; }},
    {"caption fill 2", [](SkinParts& p) { p.Find("SHAP")->payload[1] = 2; }},
    {"shape short", [](SkinParts& p) { p.Find("SHAP")->payload.resize(1); }},
    {"shape long", [](SkinParts& p) { p.Find("SHAP")->payload.push_back(0); }},
    {"no name", [](SkinParts& p) { p.sections.erase(p.sections.begin()); }},
    {"no palette", [](SkinParts& p) { p.sections.erase(p.sections.begin() + 1); }},
    {"no font", [](SkinParts& p) { p.sections.erase(p.sections.begin() + 2); }},
    {"no shape", [](SkinParts& p) { p.sections.pop_back(); }},
};

TEST(SkinReader, MalformedFields_Refused_SkinUnchanged) {
    // A null output pointer is refused even for a file that is otherwise valid.
    ASSERT_TRUE(ReadExact(SkinParts().Build(), nullptr) == false);
    skin::Skin untouched;
    // A skin read from the valid file serves as the reference state for every case below.
    ASSERT_TRUE(ReadExact(SkinParts().Build(), &untouched));
    for (const Malformed& malformed : kMalformed) {
        SkinParts parts;
        malformed.breakIt(parts);
        // Each case starts from a copy of the valid read, so a reader that fills fields before
        // refusing would change the name compared next.
        skin::Skin read = untouched;
        EXPECT_FALSE(ReadExact(parts.Build(), &read)) << malformed.what;
        EXPECT_EQ(read.name, untouched.name) << malformed.what;
    }
}

TEST(SkinReader, EveryTruncationOfCarriedSkin_Refused) {
    // Skin 44 sits at index 43.
    const resources::CarriedFile& skin44 = resources::SkinFiles[44 - 1];
    const Bytes whole(skin44.bytes, skin44.bytes + skin44.size);
    // The Skin made here lives until the end of the full expression, long enough for the read.
    ASSERT_TRUE(ReadExact(whole, &*std::make_unique<skin::Skin>()));
    // Every prefix from 0 up to one byte short must be refused, including the empty file.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        skin::Skin read;
        EXPECT_FALSE(ReadExact(Bytes(whole.begin(), whole.begin() + length), &read))
            << "first " << length << " bytes";
    }
}

TEST(SkinReader, NullOrEmpty_Refused) {
    skin::Skin read;
    // Both a null pointer with a nonzero size and a valid pointer with size zero are refused.
    EXPECT_FALSE(skin::ReadSkin(nullptr, 100, &read));
    EXPECT_FALSE(skin::ReadSkin(resources::SkinFiles[0].bytes, 0, &read));
}

}  // namespace
