// Runs a fuzz entry point without libFuzzer: every file of the given folders as it is,
// then seeded mutations of each (byte flips, cuts, splices), so that a normal build
// exercises the parser on malformed input too. A crash or sanitizer report fails the run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kMutationsPerFile = 2000;

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> mutate(std::vector<uint8_t> input, std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        const size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 4) {
        case 0:
            if (!input.empty())
                input[at] = static_cast<uint8_t>(byte(random));
            break;
        case 1:
            input.insert(input.begin() + static_cast<long>(at), static_cast<uint8_t>(byte(random)));
            break;
        case 2:
            input.resize(at);
            break;
        default:
            if (!input.empty())
                input.insert(input.begin() + static_cast<long>(at), input.begin(),
                             input.begin() + static_cast<long>(random() % input.size()));
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    std::mt19937 random(20261212);
    size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            const std::vector<uint8_t> seed = readFile(entry.path());
            LLVMFuzzerTestOneInput(seed.data(), seed.size());
            for (int m = 0; m < kMutationsPerFile; ++m) {
                const std::vector<uint8_t> input = mutate(seed, random);
                LLVMFuzzerTestOneInput(input.data(), input.size());
            }
            runs += 1 + kMutationsPerFile;
        }
    }
    std::printf("replayed %zu inputs\n", runs);
    return runs > 0 ? 0 : 1;
}
