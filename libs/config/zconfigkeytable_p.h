// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGKEYTABLE_P_H
#define ZCONFIGKEYTABLE_P_H

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <vector>

// Keys to values in the order they were added, for the entries of one group. Most groups hold
// a handful of keys, so the table is a plain array searched from the front; an index (open
// addressing over positions in the array) is built only once it grows past SmallSize. A
// QHash would allocate about a kilobyte for a group of one key.
//
// Removing leaves a hole that lookups skip; holes are squeezed out once they outnumber the
// keys, so removal stays constant time on average and the order of the rest is kept.
template<typename T>
class ZConfigKeyTable
{
public:
    struct Item
    {
        QString key;
        T value;
        uint hash = 0;
        bool live = true;
    };

    const T *find(const QString &key) const
    {
        const qsizetype at = position(key);
        return at < 0 ? nullptr : &m_items[size_t(at)].value;
    }
    T *find(const QString &key)
    {
        const qsizetype at = position(key);
        return at < 0 ? nullptr : &m_items[size_t(at)].value;
    }
    bool contains(const QString &key) const { return position(key) >= 0; }

    // The value of @p key, added at the end (and *added set) when there was none.
    T &slot(const QString &key, bool *added)
    {
        // Small tables compare keys alone; hashes are taken once an index is built.
        uint h = 0;
        qsizetype at = predictedPosition(key);
        if (at < 0) {
            if (m_index.empty()) {
                at = linearPosition(key);
            } else {
                h = hashOf(key);
                at = hashedPosition(key, h);
            }
        }
        if (at >= 0) {
            *added = false;
            m_lastFound = at;
            return m_items[size_t(at)].value;
        }
        *added = true;
        if (m_items.size() - size_t(m_live) > size_t(m_live) + 8) {
            squeeze();
        }
        return append(key, m_index.empty() ? 0 : (h ? h : hashOf(key)));
    }
    T &operator[](const QString &key)
    {
        bool added = false;
        return slot(key, &added);
    }

    bool remove(const QString &key)
    {
        const qsizetype at = position(key);
        if (at < 0) {
            return false;
        }
        Item &item = m_items[size_t(at)];
        item.live = false;
        item.key = QString();
        item.value = T();
        --m_live;
        if (m_live == 0) {
            clear();
        }
        return true;
    }

    void clear()
    {
        m_items.clear();
        m_index.clear();
        m_live = 0;
        m_lastFound = -1;
    }
    void reserve(qsizetype size) { m_items.reserve(size_t(size)); }
    qsizetype size() const { return m_live; }
    bool isEmpty() const { return m_live == 0; }

    // Calls f(key, value) for every entry in order.
    template<typename F>
    void forEach(F f) const
    {
        for (const Item &item : m_items) {
            if (item.live) {
                f(item.key, item.value);
            }
        }
    }
    template<typename F>
    void forEachMutable(F f)
    {
        for (Item &item : m_items) {
            if (item.live) {
                f(item.key, item.value);
            }
        }
    }

    // The place of a key in the order (-1: none); valueAt() gives its value. Looking up the
    // keys in the order they were added costs no hashing: the place after the last one found
    // is tried first.
    qsizetype indexOf(const QString &key) const { return position(key); }
    const T &valueAt(qsizetype at) const { return m_items[size_t(at)].value; }
    T &valueAt(qsizetype at) { return m_items[size_t(at)].value; }
    const QString &keyAt(qsizetype at) const { return m_items[size_t(at)].key; }

    // Filling a table in one go: add() every key in order (duplicates allowed), then settle(),
    // which keeps the first place of a key with the last value given for it. Nothing else may
    // be called in between.
    void add(const QString &key, T &&value)
    {
        m_items.push_back(Item {key, std::move(value), 0, true});
    }
    void settle()
    {
        m_live = qsizetype(m_items.size());
        m_lastFound = -1;
        if (m_items.size() <= SmallSize) {
            for (size_t i = 1; i < m_items.size(); ++i) {
                const qsizetype at = linearPosition(m_items[i].key, i);
                if (at >= 0) {
                    merge(size_t(at), i);
                }
            }
        } else {
            m_wide = m_items.size() >= PositionMask;
            m_index.assign(capacityFor(m_items.size()), Free);
            for (size_t i = 0; i < m_items.size(); ++i) {
                Item &item = m_items[i];
                item.hash = hashOf(item.key);
                const qsizetype at = hashedPosition(item.key, item.hash);
                if (at >= 0) {
                    merge(size_t(at), i);
                } else {
                    place(i);
                }
            }
        }
        if (m_items.size() - size_t(m_live) > size_t(m_live) + 8) {
            squeeze();
        }
    }

    // Adds @p key, which the caller knows is not in the table yet, at the end.
    T &appendNew(const QString &key) { return append(key, m_index.empty() ? 0 : hashOf(key)); }

private:
    static constexpr size_t SmallSize = 8;
    static constexpr quint32 Free = 0xffffffff;
    static constexpr quint32 PositionMask = 0x00ffffff;
    static quint32 tagOf(uint h) { return quint32(h) & ~PositionMask; }

    static uint hashOf(const QString &key) { return uint(qHash(key, 0)); }

    qsizetype position(const QString &key) const
    {
        qsizetype at = predictedPosition(key);
        if (at < 0) {
            at = m_index.empty() ? linearPosition(key) : hashedPosition(key, hashOf(key));
        }
        if (at >= 0) {
            m_lastFound = at;
        }
        return at;
    }
    // The place after the last one found, when it holds @p key.
    qsizetype predictedPosition(const QString &key) const
    {
        const size_t next = size_t(m_lastFound + 1);
        if (next < m_items.size()) {
            const Item &item = m_items[next];
            if (item.key.size() == key.size() && item.live && item.key == key) {
                return qsizetype(next);
            }
        }
        return -1;
    }
    qsizetype hashedPosition(const QString &key, uint h) const
    {
        // The top bits of the hash in each place spare a look at items that cannot match.
        const size_t mask = m_index.size() - 1;
        const quint32 tag = tagOf(h);
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const quint32 slot = m_index[i];
            if (slot == Free) {
                return -1;
            }
            if (!m_wide && (slot & ~PositionMask) != tag) {
                continue;
            }
            const size_t at = m_wide ? slot : (slot & PositionMask);
            const Item &item = m_items[at];
            if (item.hash == h && item.live && item.key == key) {
                return qsizetype(at);
            }
        }
    }
    T &append(const QString &key, uint h)
    {
        m_items.push_back(Item {key, T(), h, true});
        ++m_live;
        if (!m_index.empty()) {
            // At most two thirds full, and positions fit beside the tags until it is wide.
            if (3 * m_items.size() > 2 * m_index.size()
                || (!m_wide && m_items.size() >= PositionMask)) {
                rebuildIndex();
            } else {
                place(m_items.size() - 1);
            }
        } else if (m_items.size() > SmallSize) {
            rebuildIndex();
        }
        return m_items.back().value;
    }
    // The later of two places of a key goes; the earlier takes its value.
    void merge(size_t earlier, size_t later)
    {
        Item &item = m_items[later];
        m_items[earlier].value = std::move(item.value);
        item.live = false;
        item.key = QString();
        item.value = T();
        --m_live;
    }
    static size_t capacityFor(size_t items)
    {
        size_t capacity = 16;
        while (capacity < 2 * items) {
            capacity *= 2;
        }
        return capacity;
    }
    qsizetype linearPosition(const QString &key, size_t limit = size_t(-1)) const
    {
        const qsizetype n = key.size();
        for (size_t i = 0; i < m_items.size() && i < limit; ++i) {
            const Item &item = m_items[i];
            if (item.key.size() == n && item.live && item.key == key) {
                return qsizetype(i);
            }
        }
        return -1;
    }
    void place(size_t at)
    {
        const size_t mask = m_index.size() - 1;
        const uint h = m_items[at].hash;
        size_t i = h & mask;
        while (m_index[i] != Free) {
            i = (i + 1) & mask;
        }
        m_index[i] = m_wide ? quint32(at) : (tagOf(h) | quint32(at));
    }
    void squeeze()
    {
        size_t to = 0;
        for (size_t from = 0; from < m_items.size(); ++from) {
            if (m_items[from].live) {
                if (to != from) {
                    m_items[to] = std::move(m_items[from]);
                }
                ++to;
            }
        }
        m_items.resize(to);
        m_lastFound = -1;
        if (!m_index.empty()) {
            rebuildIndex();
        }
    }
    void rebuildIndex()
    {
        if (m_index.empty()) {
            for (Item &item : m_items) {
                item.hash = hashOf(item.key);
            }
        }
        m_wide = m_items.size() >= PositionMask;
        m_index.assign(capacityFor(m_items.size()), Free);
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].live) {
                place(i);
            }
        }
    }

    std::vector<Item> m_items;
    // Positions in m_items below the top bits of their hashes (positions alone in a wide
    // table, of 16 million keys or more).
    std::vector<quint32> m_index;
    bool m_wide = false;
    qsizetype m_live = 0;
    mutable qsizetype m_lastFound = -1;
};

#endif
