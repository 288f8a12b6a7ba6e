/*
 * Prefixes each subkey with the root and base path and forwards the call to the Registry store,
 * which is held by reference and must outlive the key.
 */
#include "shell/registry_key.h"

namespace tamiru {

RegistryKey::RegistryKey(Registry& store, std::string_view rootName, std::string_view base)
    : registry(store), root(rootName), basePath(base) {}

// Root "HKEY_CURRENT_USER", base "Software\velmorado" and subkey "tamiru" give
// HKEY_CURRENT_USER\Software\velmorado\tamiru.
std::string RegistryKey::FullPath(std::string_view subkey) const {
  return root + "\\" + basePath + "\\" + std::string(subkey);
}

RegistryResult RegistryKey::CreateSubkey(std::string_view subkey) {
  return registry.CreateKey(FullPath(subkey));
}

RegistryResult RegistryKey::ReadString(std::string_view subkey, std::string_view name,
                                       std::string* value) {
  return registry.ReadString(FullPath(subkey), name, value);
}

RegistryResult RegistryKey::ReadNumber(std::string_view subkey, std::string_view name,
                                       uint32_t* value) {
  return registry.ReadNumber(FullPath(subkey), name, value);
}

}  // namespace tamiru
