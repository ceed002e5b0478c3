// The reader's cost as a file grows: each shape (streams whose "endstream" is lost in a file
// without a table, a page box nested 250 deep, kids naming absent objects) is read at 1 MB
// and at 4 MB, its page count, its page's size and content, and the time per byte at 4 MB must
// stay within twice that at 1 MB.  No peer reads these alike (each has its own repairs), so
// the figures are ours alone; the program exits with 1 when a goal is missed, with 2 when a
// file is not read as one page of 300 x 200 with no error.  The files stay in a temporary
// folder.
#include "bench/best_time.h"
#include "bench/reader_shapes.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pdf/pagelith.h"

namespace {

constexpr std::size_t kSmall = 1u << 20;
constexpr std::size_t kLarge = 4u << 20;

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> make;
};

// Reads the file as a client would; false when it is not one page of 300 x 200 read with
// no error.
bool Read(const std::string& path)
{
    pdf::Pagelith reader;
    std::string title, subject, author;
    int encrypted = 0, pdfa = 0, version = 0, rotation = 0;
    float width = 0, height = 0;
    const int pages = reader.GetInfo(path, title, subject, author, encrypted, pdfa, version);
    const bool sized = pages == 1 && reader.GetInfoPage(path, 1, width, height, rotation);
    reader.GetContentPage(path, 1);
    return sized && reader.ErrNumber() == 0 && std::lround(width) == 300 && std::lround(height) == 200;
}

}  // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reader_growth";
    std::filesystem::create_directories(folder);
    const std::vector<Shape> shapes{
        {"streams without endstream, no table", pdf::reader_shapes::StreamsWithoutEndstream},
        {"page box nested 250 deep", pdf::reader_shapes::NestedPageBox},
        {"kids naming absent objects", pdf::reader_shapes::KidsNamingAbsentObjects},
    };
    std::printf("time per byte at %zu and at %zu bytes; files in %s\n", kSmall, kLarge, folder.c_str());
    bench::Verdict verdict;
    for (const Shape& shape : shapes) {
        double perByte[2] = {0, 0};
        double seconds[2] = {0, 0};
        int run = 0;
        for (const std::size_t size : {kSmall, kLarge}) {
            const std::string path = (folder / ("growth-" + std::to_string(size) + ".pdf")).string();
            const std::string bytes = shape.make(size);
            std::ofstream(path, std::ios::binary) << bytes;
            if (!verdict.Agree(Read(path), std::string(shape.name) + ": one page of 300 x 200, no error"))
                return verdict.ExitCode();
            seconds[run] = bench::BestSeconds({{"ours", [&] { Read(path); }}}, 3)[0];
            perByte[run] = seconds[run] / static_cast<double>(bytes.size());
            ++run;
        }
        // The ratio is the growth of the time per byte, which must stay near 1.
        const double growth = perByte[1] / perByte[0];
        std::printf("%-38s %5zu KB %8.2f ms  %5zu KB %8.2f ms  ratio %.3f\n", shape.name, kSmall >> 10,
                    seconds[0] * 1000, kLarge >> 10, seconds[1] * 1000, growth);
        verdict.Goal(std::string(shape.name) + ": time per byte at 4 MB / at 1 MB", growth, 2.0);
    }
    return verdict.ExitCode();
}
