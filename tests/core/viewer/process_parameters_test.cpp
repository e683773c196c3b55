#include "core/viewer/process_parameters.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace tolvane::viewer {
namespace {

// Another process's address space: separate readable regions; a read succeeds only
// when it lies wholly inside one region.
class FakeMemory final : public ProcessMemory {
public:
    std::map<std::uint64_t, std::vector<std::byte>> regions;
    mutable std::vector<std::pair<std::uint64_t, std::size_t>> reads;

    bool read(std::uint64_t address, std::span<std::byte> into) const override {
        reads.emplace_back(address, into.size());
        for (const auto& [start, bytes] : regions) {
            if (address >= start && address - start + into.size() <= bytes.size()) {
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(address - start), into.size(), into.begin());
                return true;
            }
        }
        return false;
    }

    std::vector<std::byte>& region(std::uint64_t start, std::size_t size) {
        auto& bytes = regions[start];
        bytes.resize(size, std::byte{0xCC});
        return bytes;
    }
    void put(std::uint64_t address, std::uint64_t value, std::size_t size) {
        for (auto& [start, bytes] : regions) {
            if (address >= start && address - start + size <= bytes.size()) {
                for (std::size_t i = 0; i < size; ++i)
                    bytes[address - start + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
                return;
            }
        }
        ADD_FAILURE() << "no region at " << address;
    }
    void putText(std::uint64_t address, std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) put(address + 2 * i, text[i], 2);
    }
};

// Lays out an environment block, process parameters and two strings the way the
// system does for one pointer width.
struct ProcessImage {
    PointerWidth width;
    std::uint64_t peb;
    std::uint64_t parameters;
    std::uint64_t characters;
    FakeMemory memory;

    ProcessImage(PointerWidth w, std::u16string_view commandLine, std::optional<std::uint16_t> length = std::nullopt)
        : width(w),
          peb(w == PointerWidth::Bits64 ? 0x7FF6'1234'0000ULL : 0x7FFD'F000ULL),
          parameters(w == PointerWidth::Bits64 ? 0x0000'01A2'0002'0000ULL : 0x0012'0000ULL),
          characters(w == PointerWidth::Bits64 ? 0x0000'01A2'0004'0000ULL : 0x0014'0000ULL) {
        const ParameterLayout& layout = layoutFor(width);
        memory.region(peb, 0x400);
        memory.put(peb + layout.parametersInPeb, parameters, layout.pointerSize);
        memory.region(parameters, 0x400);
        std::uint64_t imagePath = parameters + layout.imagePathInParameters;
        memory.put(imagePath, 20, 2);  // the image path string comes first and must not be taken
        memory.put(imagePath + layout.charactersInCountedString, 0xDEAD'0000, layout.pointerSize);
        std::uint64_t cmd = imagePath + layout.countedStringSize;
        auto bytes = static_cast<std::uint16_t>(commandLine.size() * 2);
        memory.put(cmd, length.value_or(bytes), 2);
        memory.put(cmd + 2, bytes + 2u, 2);
        memory.put(cmd + layout.charactersInCountedString, characters, layout.pointerSize);
        memory.region(characters, commandLine.size() * 2 + 2);
        memory.putText(characters, commandLine);
        memory.put(characters + commandLine.size() * 2, 0, 2);
    }

    std::uint64_t commandLineString() const {
        const ParameterLayout& layout = layoutFor(width);
        return parameters + layout.imagePathInParameters + layout.countedStringSize;
    }
    std::u16string read() const { return readCommandLine(memory, peb, width); }
};

class CommandLine : public testing::TestWithParam<PointerWidth> {};

TEST_P(CommandLine, IsTheSecondCountedStringOfTheParameters) {
    ProcessImage image(GetParam(), u"\"C:\\Windows\\notepad.exe\" 记事本.txt");
    EXPECT_EQ(image.read(), u"\"C:\\Windows\\notepad.exe\" 记事本.txt");
}

TEST_P(CommandLine, CountsBytesNotCharactersAndStopsAtNul) {
    EXPECT_EQ(ProcessImage(GetParam(), u"abcdef", 7).read(), u"abc");  // an odd byte count drops the half unit
    EXPECT_EQ(ProcessImage(GetParam(), u"abc\0def").read(), u"abc");
    EXPECT_EQ(ProcessImage(GetParam(), u"abcdef", 0).read(), u"");
}

TEST_P(CommandLine, LongerThan32767BytesIsReadInFull) {
    std::u16string text(32000, u'x');  // 64000 bytes: the length's top bit is set
    text.back() = u'!';
    EXPECT_EQ(ProcessImage(GetParam(), text).read(), text);
}

TEST_P(CommandLine, EveryFailedReadGivesEmptyText) {
    ProcessImage image(GetParam(), u"app.exe -x");
    const ParameterLayout& layout = layoutFor(GetParam());
    struct Damage {
        const char* what;
        std::function<void(ProcessImage&)> apply;
    };
    const Damage damages[] = {
        {"environment block unreadable", [](ProcessImage& i) { i.memory.regions.erase(i.peb); }},
        {"parameters unreadable", [](ProcessImage& i) { i.memory.regions.erase(i.parameters); }},
        {"characters unreadable", [](ProcessImage& i) { i.memory.regions.erase(i.characters); }},
        {"no parameters",
         [&](ProcessImage& i) { i.memory.put(i.peb + layout.parametersInPeb, 0, layout.pointerSize); }},
        {"no characters",
         [&](ProcessImage& i) {
             i.memory.put(i.commandLineString() + layout.charactersInCountedString, 0, layout.pointerSize);
         }},
        {"characters cut short", [](ProcessImage& i) { i.memory.put(i.commandLineString(), 200, 2); }},
    };
    for (const auto& damage : damages) {
        ProcessImage broken(GetParam(), u"app.exe -x");
        damage.apply(broken);
        EXPECT_EQ(broken.read(), u"") << damage.what;
    }
    EXPECT_EQ(readCommandLine(image.memory, 0, GetParam()), u"");
    EXPECT_EQ(image.read(), u"app.exe -x");
}

INSTANTIATE_TEST_SUITE_P(Widths, CommandLine, testing::Values(PointerWidth::Bits64, PointerWidth::Bits32),
                         [](const auto& info) { return info.param == PointerWidth::Bits64 ? "Bits64" : "Bits32"; });

TEST(CommandLineLayout, ReadsTheSystemsOffsets) {
    ProcessImage image(PointerWidth::Bits64, u"a");
    (void)image.read();
    ASSERT_EQ(image.memory.reads.size(), 3u);
    EXPECT_EQ(image.memory.reads[0], std::make_pair(image.peb, std::size_t{40}));
    EXPECT_EQ(image.memory.reads[1], std::make_pair(image.parameters + 0x60, std::size_t{32}));
    EXPECT_EQ(image.memory.reads[2], std::make_pair(image.characters, std::size_t{2}));

    ProcessImage image32(PointerWidth::Bits32, u"a");
    (void)image32.read();
    ASSERT_EQ(image32.memory.reads.size(), 3u);
    EXPECT_EQ(image32.memory.reads[0], std::make_pair(image32.peb, std::size_t{20}));
    EXPECT_EQ(image32.memory.reads[1], std::make_pair(image32.parameters + 0x38, std::size_t{16}));
}

TEST(BasicInformation, HoldsTheEnvironmentBlockAddress) {
    std::vector<std::byte> block(48);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::byte>(i);
    EXPECT_EQ(pebAddressFromBasicInformation(block, PointerWidth::Bits64), 0x0F0E0D0C0B0A0908ULL);
    EXPECT_EQ(pebAddressFromBasicInformation(std::span(block).first(24), PointerWidth::Bits32), 0x07060504ULL);
    EXPECT_EQ(pebAddressFromBasicInformation(std::span(block).first(12), PointerWidth::Bits64), 0u);
}

}  // namespace
}  // namespace tolvane::viewer
