// What the writer copied from source files into the document being written.
#pragma once

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace pdf {

// Parts of a source file the PDF/A walk allowed: what each was judged as, its object
// number, and the resources it was judged with where its verdict depends on them (0 where
// it does not).
using AllowedParts = std::set<std::tuple<int, int, int>>;

// A source page made into a form: its size (points) and turn, as the form was written.
struct ImportedPage {
    float width = 0;
    float height = 0;
    int rotation = 0;
};

// A document's copies end with it, and with the reader's records, which are counted from 1.
struct ImportState {
    // Of each source record and object number, the number of the object's copy.
    std::map<std::pair<int, int>, int> copies;
    // Of each source record and page, the page made into a form.
    std::map<std::pair<int, int>, ImportedPage> pages;
    // Of each source record, what the PDF/A walks of its pages allowed: each part is judged
    // once per document, as it is copied once.
    std::map<int, AllowedParts> allowed;
};

}  // namespace pdf
