// Source files of one page whose reading once cost more than their bytes, written at any size
// (the bytes of the whole file, about `size`): the benchmark measures their growth, the
// reader's tests their limits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pdf::reader_shapes {

// A file of the objects numbered from 1, the first the catalog; with a table and a trailer
// of `trailerKeys` besides /Size and /Root, or without a table.
inline std::string FileOf(const std::vector<std::string>& objects, bool table, const std::string& trailerKeys = "")
{
    std::string bytes = "%PDF-1.4\n";
    std::string rows = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string offset = std::to_string(bytes.size());
        rows += std::string(10 - offset.size(), '0') + offset + " 00000 n\r\n";
        bytes += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::string start = std::to_string(bytes.size());
    if (!table)
        return bytes + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
    return bytes + rows + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailerKeys +
           " >>\nstartxref\n" + start + "\n%%EOF\n";
}

inline const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
inline const std::string kOnePage = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";

// No table, and streams of short content whose "endstream" is lost, each /Length far too long.
inline std::string StreamsWithoutEndstream(std::size_t size)
{
    std::vector<std::string> objects{kCatalog, kOnePage,
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>"};
    std::size_t bytes = 0;
    while (bytes < size) {
        objects.push_back("<< /Length 999999 >>\nstream\nq 1 0 0 1 10 10 cm 0 0 5 5 re f Q\n");
        bytes += objects.back().size() + 20;
    }
    return FileOf(objects, false);
}

// A page box of four corners followed by arrays nested 250 deep, each holding its share of
// the numbers, the deepest a reference to a number.
inline std::string NestedPageBox(std::size_t size)
{
    constexpr int kLevels = 250;
    const std::string share = [&] {
        std::string numbers;
        for (std::size_t i = 0; i < size / kLevels / 2; ++i)
            numbers += "7 ";
        return numbers;
    }();
    std::string box = "[0 0 300 200 ";
    for (int level = 0; level < kLevels; ++level)
        box += "[" + share;
    box += "4 0 R" + std::string(kLevels + 1, ']');
    return FileOf({kCatalog, kOnePage, "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>", "7"}, true);
}

// One page and, after it among the kids, references to objects the file does not hold.
inline std::string KidsNamingAbsentObjects(std::size_t size)
{
    std::string kids = "3 0 R";
    for (int number = 100; kids.size() < size; ++number)
        kids += " " + std::to_string(number) + " 0 R";
    return FileOf({kCatalog, "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"},
                  true);
}

}  // namespace pdf::reader_shapes
