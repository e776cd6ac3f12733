/*
 * Implements the seeded generator. The constructor expands one 64-bit seed into the four state
 * words with successive splitmix64 steps. next() advances the state, and every other draw is built
 * on it, so two generators with the same seed give the same sequence.
 */
#include "Random.h"

namespace tcecv::demo {

namespace {

std::uint64_t splitmix64(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random::Random(quint64 seed)
{
    std::uint64_t x = seed;
    for (auto &s : m_s)
        s = splitmix64(x);
}

quint64 Random::next()
{
    const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return result;
}

quint64 Random::below(quint64 n)
{
    // Rejection keeps the draw unbiased without floating point.
    const quint64 limit = ~quint64(0) - (~quint64(0) % n);
    quint64 x;
    do {
        x = next();
    } while (x >= limit);
    return x % n;
}

qint64 Random::between(qint64 lo, qint64 hi)
{
    if (hi <= lo)
        return lo;
    // between(2000, 9000) draws below(7001), which is 0 to 7000, and adds 2000.
    return lo + qint64(below(quint64(hi - lo) + 1));
}

bool Random::percent(int percent)
{
    // below(100) gives 0 to 99, so percent(0) is never true and percent(100) is always true.
    return qint64(below(100)) < percent;
}

Random Random::fork(quint64 salt)
{
    // Forking consumes one draw of the parent, so the parent's later sequence moves on by one
    // value.
    return Random(next() ^ (salt * 0xd1342543de82ef95ULL));
}

} // namespace tcecv::demo
