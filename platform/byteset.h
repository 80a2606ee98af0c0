#pragma once

#include <QByteArrayView>
#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform
{

// A set of byte strings viewed where they lie, open-addressed in one array: a pass over a large
// archive looks its fields up hundreds of thousands of times, and a node a value would cost an
// allocation and a cache miss each. The bytes must outlive the set.
class ByteSet
{
public:
    // True when the value was not there yet.
    bool insert(QByteArrayView value)
    {
        if (2 * (m_used + 1) > m_entries.size())
            grow();
        const size_t hash = qHash(value);
        const size_t mask = m_entries.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Entry &entry = m_entries[i];
            if (entry.size < 0) {
                entry = {value.data(), value.size(), hash};
                ++m_used;
                return true;
            }
            if (entry.hash == hash && entry.size == value.size() &&
                (value.isEmpty() || std::memcmp(entry.data, value.data(), size_t(value.size())) == 0))
                return false;
        }
    }

private:
    struct Entry {
        const char *data = nullptr;
        qsizetype size = -1; // -1: free
        size_t hash = 0;
    };
    void grow()
    {
        std::vector<Entry> old(std::max<size_t>(64, 2 * m_entries.size()));
        old.swap(m_entries);
        const size_t mask = m_entries.size() - 1;
        for (const Entry &entry : old) {
            if (entry.size < 0)
                continue;
            size_t i = entry.hash & mask;
            while (m_entries[i].size >= 0)
                i = (i + 1) & mask;
            m_entries[i] = entry;
        }
    }
    std::vector<Entry> m_entries;
    size_t m_used = 0;
};

} // namespace platform
