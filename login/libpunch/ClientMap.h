#pragma once
// Map from socket to client object, owning the objects.

#include <map>
#include <memory>

namespace LibPunch {

template <typename T>
class ClientMap
{
public:
    // False for a null object; destroys any object already under the key first.
    bool Insert(int key, T *object)
    {
        if (!object)
            return false;
        m_map.erase(key);
        m_map[key].reset(object);
        return true;
    }
    // Destroys the object under key; true when there was one.
    bool Remove(int key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        std::unique_ptr<T> doomed = std::move(it->second);
        m_map.erase(it);
        return true;
    }
    T *Get(int key) const
    {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second.get();
    }
    bool Empty() const { return m_map.empty(); }
    int Size() const { return static_cast<int>(m_map.size()); }
    std::vector<int> Keys() const
    {
        std::vector<int> keys;
        for (const auto &entry : m_map)
            keys.push_back(entry.first);
        return keys;
    }
    void Clear() { m_map.clear(); }

private:
    std::map<int, std::unique_ptr<T>> m_map;
};

}  // namespace LibPunch
