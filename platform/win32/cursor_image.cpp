#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/win32/gui_internal.h"

namespace gui::win32 {

namespace {

constexpr std::uint16_t kIconFile = 1;
constexpr std::uint16_t kCursorFile = 2;
constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kResourceEntrySize = 14;
constexpr std::size_t kHotSpotSize = 4;
constexpr std::size_t kBitmapHeaderPlanes = 12;  // offset of biPlanes, then biBitCount
constexpr DWORD kResourceFormatVersion = 0x00030000;

std::uint16_t Word(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t Dword(const unsigned char* at) {
    return static_cast<std::uint32_t>(Word(at)) | (static_cast<std::uint32_t>(Word(at + 2)) << 16);
}

void PutWord(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutDword(std::vector<unsigned char>& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// One image as the file lists it. In a cursor file the two fields that an icon file uses for
// planes and bit count hold the hot spot instead.
struct FileImage {
    int width = 0;
    int height = 0;
    std::uint16_t hotSpotX = 0;
    std::uint16_t hotSpotY = 0;
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

// The image data is a DIB header, or a PNG stream whose pixels are always 32-bit.
void PlanesAndBits(const FileImage& image, std::uint16_t& planes, std::uint16_t& bits) {
    static const unsigned char kPngSignature[4] = {0x89, 'P', 'N', 'G'};
    bool isPng = image.size >= sizeof kPngSignature;
    for (std::size_t i = 0; isPng && i < sizeof kPngSignature; ++i)
        isPng = image.data[i] == kPngSignature[i];
    if (isPng || image.size < kBitmapHeaderPlanes + 4) {
        planes = 1;
        bits = 32;
        return;
    }
    planes = Word(image.data + kBitmapHeaderPlanes);
    bits = Word(image.data + kBitmapHeaderPlanes + 2);
}

bool ReadFileImages(const unsigned char* bytes, std::size_t size, std::uint16_t& type,
                    std::vector<FileImage>& images) {
    if (bytes == nullptr || size < kFileHeaderSize || Word(bytes) != 0)
        return false;
    type = Word(bytes + 2);
    const std::size_t count = Word(bytes + 4);
    if ((type != kIconFile && type != kCursorFile) || count == 0 ||
        size < kFileHeaderSize + count * kFileEntrySize)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + kFileHeaderSize + i * kFileEntrySize;
        FileImage image;
        image.width = entry[0] == 0 ? 256 : entry[0];
        image.height = entry[1] == 0 ? 256 : entry[1];
        image.hotSpotX = Word(entry + 4);
        image.hotSpotY = Word(entry + 6);
        image.size = Dword(entry + 8);
        const std::uint32_t offset = Dword(entry + 12);
        if (offset > size || image.size > size - offset || image.size == 0)
            return false;
        image.data = bytes + offset;
        images.push_back(image);
    }
    return true;
}

// The directory as a resource group holds it, which is the form LookupIconIdFromDirectoryEx
// reads: a cursor entry keeps the height of both masks, and the ids count from 1.
std::vector<unsigned char> ResourceDirectory(std::uint16_t type,
                                             const std::vector<FileImage>& images) {
    std::vector<unsigned char> directory;
    directory.reserve(kFileHeaderSize + images.size() * kResourceEntrySize);
    PutWord(directory, 0);
    PutWord(directory, type);
    PutWord(directory, static_cast<std::uint16_t>(images.size()));
    std::uint16_t id = 1;
    for (const FileImage& image : images) {
        std::uint16_t planes = 0;
        std::uint16_t bits = 0;
        PlanesAndBits(image, planes, bits);
        if (type == kCursorFile) {
            PutWord(directory, static_cast<std::uint16_t>(image.width));
            PutWord(directory, static_cast<std::uint16_t>(image.height * 2));
        } else {
            directory.push_back(static_cast<unsigned char>(image.width & 0xFF));
            directory.push_back(static_cast<unsigned char>(image.height & 0xFF));
            directory.push_back(0);  // colour count: the bit count says it
            directory.push_back(0);
        }
        PutWord(directory, planes);
        PutWord(directory, bits);
        PutDword(directory, image.size);
        PutWord(directory, id++);
    }
    return directory;
}

}  // namespace

OwnedIcon ImageFromCursorFile(const unsigned char* bytes, std::size_t size) {
    std::uint16_t type = 0;
    std::vector<FileImage> images;
    if (!ReadFileImages(bytes, size, type, images))
        return OwnedIcon();
    const BOOL isIcon = type == kIconFile ? TRUE : FALSE;

    // Asking for the first image's own size picks it, or an equally sized one the system prefers.
    std::vector<unsigned char> directory = ResourceDirectory(type, images);
    const int id = LookupIconIdFromDirectoryEx(directory.data(), isIcon, images.front().width,
                                               images.front().height, LR_DEFAULTCOLOR);
    const FileImage& image =
        id >= 1 && id <= static_cast<int>(images.size()) ? images[id - 1] : images.front();

    // A cursor image in resource form starts with its hot spot; an icon image is the bare data.
    std::vector<unsigned char> resource;
    resource.reserve(kHotSpotSize + image.size);
    if (!isIcon) {
        PutWord(resource, image.hotSpotX);
        PutWord(resource, image.hotSpotY);
    }
    resource.insert(resource.end(), image.data, image.data + image.size);
    return OwnedIcon(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()),
                                              isIcon, kResourceFormatVersion, image.width,
                                              image.height, LR_DEFAULTCOLOR));
}

}  // namespace gui::win32
