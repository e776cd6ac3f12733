#pragma once
#include "Document.h"
#include <vector>

namespace tcecv::report {

/// One laid-out occurrence of a band: its final height and its primitives relative to its top-left.
struct BandInstance {
    double height = 0;
    bool groupHeader = false; ///< reprinted on a new page when its group asks for it
    std::vector<Primitive> items;

    /// Appends another instance below this one, shifted right by `dx`.
    void append(const BandInstance& other, double dx = 0)
    {
        for (Primitive p : other.items) {
            p.x += dx;
            p.y += height;
            items.push_back(std::move(p));
        }
        height += other.height;
    }
};

} // namespace tcecv::report
