// A writer with a fixed clock and seed: what an input does, and a crash it finds, comes back
// the same when the input is run again.
#pragma once

#include <memory>

#include "pdf/core/environment.h"
#include "pdf/pagelith.h"

namespace fuzzing {

inline std::unique_ptr<pdf::Pagelith> PinnedWriter()
{
    return std::make_unique<pdf::Pagelith>(
        std::make_shared<pdf::FixedClock>(pdf::LocalTime{2024, 5, 17, 9, 30, 5}),
        std::make_shared<pdf::SeededRandom>(1));
}

}  // namespace fuzzing
