// A lookup that never fails: the value under a key, or the value type's default (none for
// handles and pointers) when the key is absent.
#pragma once

namespace DictionaryExtension {

template <class Map>
typename Map::mapped_type TryGet(const Map& dict, const typename Map::key_type& key) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace DictionaryExtension
