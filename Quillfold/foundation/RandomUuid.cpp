#include "foundation/RandomUuid.h"

#include <QRandomGenerator>

#include <array>
#include <cstdint>

namespace kestrelay {

namespace {

// xoshiro256** (Blackman and Vigna): small, fast and of good statistical quality.
class Xoshiro256
{
public:
    Xoshiro256()
    {
        // Only an all-zero state is unusable; the system source will not give one in practice,
        // but the loop costs nothing.
        do {
            QRandomGenerator::system()->fillRange(m_state.data(), m_state.size());
        } while ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0);
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> m_state{};
};

} // namespace

QUuid newRandomUuid()
{
    thread_local Xoshiro256 generator;
    const std::uint64_t high = generator.next();
    const std::uint64_t low = generator.next();
    const auto data2 = static_cast<quint16>(high >> 16);
    const auto data3 = static_cast<quint16>((high & 0x0fff) | 0x4000); // version 4
    std::array<uchar, 8> data4;
    for (int i = 0; i < 8; ++i)
        data4[i] = static_cast<uchar>(low >> (56 - 8 * i));
    data4[0] = static_cast<uchar>((data4[0] & 0x3f) | 0x80); // variant 10xx
    return QUuid(static_cast<uint>(high >> 32), data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4],
                 data4[5], data4[6], data4[7]);
}

} // namespace kestrelay
