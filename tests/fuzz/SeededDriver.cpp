// A fixed series of inputs for the fuzz target, so that every build runs it as a plain
// test: the same seed gives the same inputs on every machine. The first argument, when
// given, is the number of inputs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    const unsigned long inputs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5000;
    std::mt19937_64 generator(0x6b696e647261); // fixed: every run tries the same inputs
    std::vector<uint8_t> input;
    for (unsigned long i = 0; i < inputs; ++i) {
        input.resize(8 + generator() % 248);
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>(generator());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%lu inputs, no difference\n", inputs);
    return 0;
}
