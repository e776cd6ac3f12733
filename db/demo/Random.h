#pragma once
#include <QtGlobal>
#include <cstdint>

namespace tcecv::demo {

/// Seeded xoshiro256** generator; integer-only arithmetic, so the sequence is the same on
/// every platform and standard library.
class Random {
public:
    explicit Random(quint64 seed);

    quint64 next();
    /// Uniform integer in [0, n); n > 0.
    quint64 below(quint64 n);
    /// Uniform integer in [lo, hi], both included.
    qint64 between(qint64 lo, qint64 hi);
    /// True with probability percent / 100.
    bool percent(int percent);
    /// An independent generator for one part of the data, so that parts do not shift each other.
    Random fork(quint64 salt);

private:
    std::uint64_t m_s[4];
};

} // namespace tcecv::demo
