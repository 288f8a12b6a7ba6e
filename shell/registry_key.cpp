#include "shell/registry_key.h"

namespace tamiru {

RegistryKey::RegistryKey(Registry& store, std::string_view rootName, std::string_view base)
    : registry(store), root(rootName), basePath(base) {}

std::string RegistryKey::FullPath(std::string_view subkey) const {
  return root + "\\" + basePath + "\\" + std::string(subkey);
}

int RegistryKey::CreateSubkey(std::string_view subkey) {
  return registry.CreateKey(FullPath(subkey)) == RegistryResult::kOk ? 0 : 1;
}

int RegistryKey::ReadString(std::string_view subkey, std::string_view name, std::string* value) {
  return static_cast<int>(registry.ReadString(FullPath(subkey), name, value));
}

int RegistryKey::ReadNumber(std::string_view subkey, std::string_view name, uint32_t* value) {
  return static_cast<int>(registry.ReadNumber(FullPath(subkey), name, value));
}

}  // namespace tamiru
