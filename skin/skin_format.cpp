/*
 * Reads a skin file from a byte buffer: an eight-byte header (four magic bytes, then a
 * little-endian 16-bit version and section count) is followed by that many sections, each a
 * four-byte tag, a 32-bit little-endian payload length and the payload. Every read goes through
 * Cursor, so no claimed length can reach past the buffer. Each of the four tags in
 * kRequiredSections must appear exactly once and is parsed by its reader from a Cursor bounded to
 * its own payload. Other tags with printable names are skipped. The result is built in a local
 * Skin and copied out only when the whole file checks out.
 */
#include "skin/skin_format.h"

#include <cstring>

namespace skin {

namespace {

constexpr unsigned char kMagic[4] = {'.', 'S', 'H', 'E'};
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kSectionHeaderSize = 8;
constexpr unsigned kMaxSections = 16;
constexpr std::size_t kMaxNameLength = 48;
constexpr std::size_t kMaxFaceLength = 31;

// A view that only ever hands out bytes it holds; every read past its end fails instead.
class Cursor {
  public:
    // The read methods check Remaining before advancing offset_, so offset_ never passes length_
    // and Remaining cannot wrap.
    Cursor(const unsigned char* bytes, std::size_t length) : bytes_(bytes), length_(length) {}

    std::size_t Remaining() const { return length_ - offset_; }
    bool Byte(unsigned* value) {
        if (Remaining() < 1)
            return false;
        *value = bytes_[offset_++];
        return true;
    }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    bool U16(unsigned* value) {
        if (Remaining() < 2)
            return false;
        *value = bytes_[offset_] | (unsigned{bytes_[offset_ + 1]} << 8);
        offset_ += 2;
        return true;
    }
    // Builds the value from the last byte down, so 01 00 00 00 gives 1.
    bool U32(std::uint32_t* value) {
        if (Remaining() < 4)
            return false;
        *value = 0;
        for (int i = 3; i >= 0; --i)
            *value = (*value << 8) | bytes_[offset_ + i];
        offset_ += 4;
        return true;
    }
    bool Take(std::size_t count, const unsigned char** start) {
        if (Remaining() < count)
            return false;
        *start = bytes_ + offset_;
        offset_ += count;
        return true;
    }

  private:
    const unsigned char* bytes_;
    std::size_t length_;
    std::size_t offset_ = 0;
};

bool IsPrintableAscii(const unsigned char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] < 0x20 || text[i] > 0x7E)
            return false;
    return true;
}

bool InRange(unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
}

// The name is the whole payload, 1 to kMaxNameLength printable ASCII bytes.
bool ReadName(Cursor section, Skin* skin) {
    const std::size_t length = section.Remaining();
    const unsigned char* text = nullptr;
    if (length < 1 || length > kMaxNameLength || !section.Take(length, &text) ||
        !IsPrintableAscii(text, length))
        return false;
    skin->name.assign(reinterpret_cast<const char*>(text), length);
    return true;
}

// The count byte must be 20 and exactly 60 bytes must follow, so the unchecked Byte calls below
// cannot fail.
bool ReadPalette(Cursor section, Skin* skin) {
    unsigned count = 0;
    if (!section.Byte(&count) || count != kColourRoleCount ||
        section.Remaining() != 3u * kColourRoleCount)
        return false;
    for (Colour& colour : skin->colours) {
        unsigned red = 0, green = 0, blue = 0;
        section.Byte(&red);
        section.Byte(&green);
        section.Byte(&blue);
        colour = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                  static_cast<std::uint8_t>(blue)};
    }
    return true;
}

bool ReadFont(Cursor section, Skin* skin) {
    unsigned height = 0, textWeight = 0, captionWeight = 0, faceLength = 0;
    const unsigned char* face = nullptr;
    if (!section.Byte(&height) || !section.Byte(&textWeight) || !section.Byte(&captionWeight) ||
        !section.Byte(&faceLength))
        return false;
    // The payload must be exactly the four leading bytes plus the face, with no bytes after the
    // face.
    if (!InRange(height, 8, 32) || !InRange(textWeight, 1, 9) || !InRange(captionWeight, 1, 9) ||
        !InRange(faceLength, 1, kMaxFaceLength) || section.Remaining() != faceLength ||
        !section.Take(faceLength, &face) || !IsPrintableAscii(face, faceLength))
        return false;
    skin->fontHeight = static_cast<int>(height);
    // Weights are stored as 1 to 9 and scaled to font weights, so 4 becomes 400 and 7 becomes 700.
    skin->textWeight = static_cast<int>(textWeight) * 100;
    skin->captionWeight = static_cast<int>(captionWeight) * 100;
    skin->fontFace.assign(reinterpret_cast<const char*>(face), faceLength);
    return true;
}

// Exactly two bytes: a corner radius of 0 to 8 and a gradient flag of 0 or 1.
bool ReadShape(Cursor section, Skin* skin) {
    unsigned radius = 0, gradient = 0;
    if (section.Remaining() != 2 || !section.Byte(&radius) || !section.Byte(&gradient) ||
        !InRange(radius, 0, 8) || !InRange(gradient, 0, 1))
        return false;
    skin->cornerRadius = static_cast<int>(radius);
    skin->captionGradient = gradient == 1;
    return true;
}

struct SectionReader {
    char tag[4];
    bool (*read)(Cursor section, Skin* skin);
};

constexpr SectionReader kRequiredSections[] = {
    {{'N', 'A', 'M', 'E'}, ReadName},
    {{'P', 'A', 'L', 'T'}, ReadPalette},
    {{'F', 'O', 'N', 'T'}, ReadFont},
    {{'S', 'H', 'A', 'P'}, ReadShape},
};
constexpr int kRequiredSectionCount = sizeof kRequiredSections / sizeof kRequiredSections[0];

}  // namespace

// A length of at least kHeaderSize is what makes the unchecked header reads below succeed.
bool ReadSkin(const unsigned char* bytes, std::size_t length, Skin* skin) {
    if (bytes == nullptr || skin == nullptr || length < kHeaderSize)
        return false;
    Cursor file(bytes, length);
    const unsigned char* magic = nullptr;
    unsigned version = 0, sectionCount = 0;
    file.Take(sizeof kMagic, &magic);
    file.U16(&version);
    file.U16(&sectionCount);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || version != kSkinFormatVersion ||
        !InRange(sectionCount, 1, kMaxSections))
        return false;

    // Read into a copy, so that a refused file leaves the caller's skin as it was.
    Skin read;
    bool seen[kRequiredSectionCount] = {};
    for (unsigned i = 0; i < sectionCount; ++i) {
        const unsigned char* tag = nullptr;
        std::uint32_t payloadLength = 0;
        const unsigned char* payload = nullptr;
        // With eight bytes left, the unchecked tag and length reads succeed. Take then refuses any
        // payload length larger than what remains, however large the 32-bit value.
        if (file.Remaining() < kSectionHeaderSize)
            return false;
        file.Take(4, &tag);
        file.U32(&payloadLength);
        if (!IsPrintableAscii(tag, 4) || !file.Take(payloadLength, &payload))
            return false;
        // An unknown tag matches no entry and is skipped. A repeated known tag is refused, as is a
        // reader's refusal.
        for (int r = 0; r < kRequiredSectionCount; ++r) {
            if (std::memcmp(tag, kRequiredSections[r].tag, 4) != 0)
                continue;
            if (seen[r] || !kRequiredSections[r].read(Cursor(payload, payloadLength), &read))
                return false;
            seen[r] = true;
        }
    }
    // Bytes left after the last counted section make the file invalid, as does any required
    // section that never appeared.
    if (file.Remaining() != 0)
        return false;
    for (bool found : seen)
        if (!found)
            return false;
    *skin = read;
    return true;
}

}  // namespace skin
