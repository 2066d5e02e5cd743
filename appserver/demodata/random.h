#pragma once

#include <QtGlobal>

#include <cstdint>
#include <span>

namespace DemoData {

// xoshiro256** seeded through splitmix64: the same seed gives the same numbers on every
// platform and standard library, which std::rand and the <random> distributions do not promise.
class Random
{
public:
    // stream separates independent sequences drawn from one seed, so that one part of the demo
    // data does not change when another part draws more or fewer numbers.
    explicit Random(quint64 seed, quint64 stream = 0)
    {
        quint64 x = seed ^ (stream * 0xD1B54A32D192ED03ULL);
        for (quint64 &s : m_state)
            s = splitMix(x);
    }

    quint64 next()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, bound), without the bias of a plain modulo.
    quint64 below(quint64 bound)
    {
        if (bound <= 1)
            return 0;
        const quint64 limit = ~quint64(0) - (~quint64(0) % bound);
        quint64 r = next();
        while (r >= limit)
            r = next();
        return r % bound;
    }

    // Uniform in [low, high], both included.
    int between(int low, int high)
    {
        if (high <= low)
            return low;
        return low + int(below(quint64(qint64(high) - low + 1)));
    }

    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }

    double between(double low, double high) { return low + (high - low) * unit(); }

    bool chance(double probability) { return unit() < probability; }

    template<typename T>
    const T &pick(std::span<const T> items)
    {
        return items[std::size_t(below(items.size()))];
    }

    // Index chosen with the given relative weights.
    std::size_t weighted(std::span<const int> weights)
    {
        int total = 0;
        for (const int w : weights)
            total += w;
        int r = between(0, total - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return weights.size() - 1;
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }

    static quint64 splitMix(quint64 &x)
    {
        quint64 z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state[4] = {};
};

} // namespace DemoData
