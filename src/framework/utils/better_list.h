#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

namespace Tovrin::Framework {

/// A forgiving list: an insert outside it appends and a removal outside it does nothing. Reading outside it throws.
template <class T>
class BetterList {
public:
    int size() const { return static_cast<int>(buffer_.size()); }
    auto begin() const { return buffer_.begin(); }
    auto end() const { return buffer_.end(); }
    T& operator[](int index) { return buffer_.at(index); }

    void Add(T item) { buffer_.push_back(std::move(item)); }
    void Insert(int index, T item) { buffer_.insert(Has(index) ? begin() + index : end(), std::move(item)); }
    void AddRange(std::span<const T> items) { InsertRange(size(), items); }
    void InsertRange(int index, std::span<const T> items) {
        if (index < 0 || index > size()) throw std::out_of_range("BetterList::InsertRange");
        buffer_.insert(begin() + index, items.begin(), items.end());
    }

    void RemoveAt(int index) {
        if (Has(index)) buffer_.erase(begin() + index);
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }
    /// The last item, or T's default from an empty list.
    T Pop() {
        T last = buffer_.empty() ? T{} : std::move(buffer_.back());
        RemoveAt(size() - 1);
        return last;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    /// Keeps the storage; `Release` gives it up.
    void Clear() { buffer_.clear(); }
    void Release() { buffer_ = std::vector<T>(); }
    void Trim() { buffer_.shrink_to_fit(); }
    const std::vector<T>& ToArray() const { return buffer_; }

    /// Stable. The comparer returns more than 0 when its first item belongs after its second.
    template <class Comparer>
    void Sort(Comparer comparer) {
        std::ranges::stable_sort(buffer_, [&](const T& a, const T& b) { return comparer(b, a) > 0; });
    }

private:
    bool Has(int index) const { return index >= 0 && index < size(); }

    std::vector<T> buffer_;
};

}  // namespace Tovrin::Framework
