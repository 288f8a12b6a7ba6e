// A root key and a base path in the registry, with the three operations start-up needs.
//
// Each operation joins the base path, a backslash and a subkey name, so that
// RegistryKey(kCurrentUser, "Software\\velmorado") reads the values of the key
// HKEY_CURRENT_USER\Software\velmorado\tamiru when asked for subkey "tamiru".
#ifndef TAMIRU_SHELL_REGISTRY_KEY_H_
#define TAMIRU_SHELL_REGISTRY_KEY_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace tamiru {

class RegistryKey {
 public:
  RegistryKey(Registry& registry, std::string_view root, std::string_view basePath);

  RegistryResult CreateSubkey(std::string_view subkey);
  RegistryResult ReadString(std::string_view subkey, std::string_view name, std::string* value);
  RegistryResult ReadNumber(std::string_view subkey, std::string_view name, uint32_t* value);

  std::string FullPath(std::string_view subkey) const;

 private:
  Registry& registry;
  std::string root;
  std::string basePath;
};

inline constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

}  // namespace tamiru

#endif  // TAMIRU_SHELL_REGISTRY_KEY_H_
