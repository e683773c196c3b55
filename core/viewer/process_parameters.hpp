#pragma once
// Reading another process's command line from its environment block and process
// parameters, given only a way to read that process's memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tolvane::viewer {

// The pointer width of the structures being read: the 64-bit view of a process on
// 64-bit Windows, or the 32-bit structures on 32-bit Windows.
enum class PointerWidth { Bits32, Bits64 };

// Reads bytes from another process's address space.
class ProcessMemory {
public:
    ProcessMemory() = default;
    ProcessMemory(const ProcessMemory&) = delete;
    ProcessMemory& operator=(const ProcessMemory&) = delete;
    virtual ~ProcessMemory() = default;

    // Fills `into` with the bytes at address; false unless every byte was read.
    [[nodiscard]] virtual bool read(std::uint64_t address, std::span<std::byte> into) const = 0;
};

// Where the pieces sit for one pointer width.
struct ParameterLayout {
    std::size_t basicInformationSize;   // the basic-information block of the process query
    std::size_t pebInBasicInformation;  // address of the environment block inside it
    std::size_t parametersInPeb;        // address of the process parameters in the environment block
    std::size_t imagePathInParameters;  // counted image path, directly followed by the command line
    std::size_t countedStringSize;      // length (16 bits), maximum length (16 bits), padding, address
    std::size_t charactersInCountedString;
    std::size_t pointerSize;
};

constexpr ParameterLayout kLayout64{48, 8, 0x20, 0x60, 16, 8, 8};
constexpr ParameterLayout kLayout32{24, 4, 0x10, 0x38, 8, 4, 4};

constexpr const ParameterLayout& layoutFor(PointerWidth width) {
    return width == PointerWidth::Bits64 ? kLayout64 : kLayout32;
}

// The environment block's address from the basic-information block; 0 when the block is too short.
std::uint64_t pebAddressFromBasicInformation(std::span<const std::byte> basicInformation, PointerWidth width);

// The process's command line, up to its first NUL; empty when any read fails or
// the command line has no characters.
std::u16string readCommandLine(const ProcessMemory& memory, std::uint64_t pebAddress, PointerWidth width);

}  // namespace tolvane::viewer
