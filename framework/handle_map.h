#pragma once
// A process-wide map from a Win32 handle to the object that wraps it, safe across threads.
// Windows (CWnd) and menus (CMenu) each keep one.
#include <mutex>
#include <unordered_map>
#include <vector>

namespace velkor {

template <typename Handle, typename Object>
class HandleMap {
 public:
  // The object bound to handle, or nullptr.
  Object* Find(Handle handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_objects.find(handle);
    return it == m_objects.end() ? nullptr : it->second;
  }
  // Binds handle to object; false when the handle is bound already.
  bool Add(Handle handle, Object* object) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_objects.emplace(handle, object).second;
  }
  // Drops the entry of handle when it is object's.
  void Remove(Handle handle, const Object* object) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_objects.find(handle);
    if (it != m_objects.end() && it->second == object) m_objects.erase(it);
  }
  // Every bound object, as the map holds them now.
  std::vector<Object*> All() {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Object*> all;
    all.reserve(m_objects.size());
    for (auto& entry : m_objects) all.push_back(entry.second);
    return all;
  }

 private:
  std::mutex m_lock;
  std::unordered_map<Handle, Object*> m_objects;
};

}  // namespace velkor
