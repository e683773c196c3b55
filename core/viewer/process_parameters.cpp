#include "core/viewer/process_parameters.hpp"

#include <array>
#include <vector>

namespace tolvane::viewer {
namespace {

// Little-endian unsigned value of `size` bytes at offset; the caller checks the bounds.
std::uint64_t littleEndian(std::span<const std::byte> bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | std::to_integer<std::uint64_t>(bytes[offset + i]);
    return value;
}

}  // namespace

std::uint64_t pebAddressFromBasicInformation(std::span<const std::byte> basicInformation, PointerWidth width) {
    const ParameterLayout& layout = layoutFor(width);
    if (basicInformation.size() < layout.pebInBasicInformation + layout.pointerSize) return 0;
    return littleEndian(basicInformation, layout.pebInBasicInformation, layout.pointerSize);
}

std::u16string readCommandLine(const ProcessMemory& memory, std::uint64_t pebAddress, PointerWidth width) {
    const ParameterLayout& layout = layoutFor(width);
    if (pebAddress == 0) return {};

    std::array<std::byte, 0x28> peb{};
    auto pebHead = std::span(peb).first(layout.parametersInPeb + layout.pointerSize);
    if (!memory.read(pebAddress, pebHead)) return {};
    std::uint64_t parameters = littleEndian(pebHead, layout.parametersInPeb, layout.pointerSize);
    if (parameters == 0) return {};

    // The image path and the command line, two counted strings one after the other.
    std::array<std::byte, 32> strings{};
    auto pair = std::span(strings).first(2 * layout.countedStringSize);
    if (!memory.read(parameters + layout.imagePathInParameters, pair)) return {};
    std::size_t commandLine = layout.countedStringSize;
    auto lengthInBytes = static_cast<std::size_t>(littleEndian(pair, commandLine, 2));  // unsigned: up to 65535
    std::uint64_t characters = littleEndian(pair, commandLine + layout.charactersInCountedString, layout.pointerSize);
    std::size_t units = lengthInBytes / 2;
    if (characters == 0 || units == 0) return {};

    std::vector<std::byte> bytes(units * 2);
    if (!memory.read(characters, bytes)) return {};
    std::u16string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        auto unit = static_cast<char16_t>(littleEndian(bytes, 2 * i, 2));
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

}  // namespace tolvane::viewer
