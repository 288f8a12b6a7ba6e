// The per-user store of installation values, standing in for the Windows registry.
//
// The store is a REGEDIT4 text file (code page 932, CR LF) holding keys such as
// [HKEY_CURRENT_USER\Software\velmorado\tamiru] with string and dword values. Key paths and
// string values cross this interface as UTF-8; the file holds them as code page 932.
#ifndef TAMIRU_PLATFORM_REGISTRY_H_
#define TAMIRU_PLATFORM_REGISTRY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tamiru {

enum class RegistryResult {
  kOk = 0,
  kUnreadable = 1,  // the key or value is missing, or the store cannot be read
  kWrongType = 2,   // the value exists with another type
};

class Registry {
 public:
  virtual ~Registry() = default;

  // Creates the key (and its parents) when it does not exist.
  virtual RegistryResult CreateKey(std::string_view key) = 0;
  // Reads a string value whole (an installation path is never cut short).
  virtual RegistryResult ReadString(std::string_view key, std::string_view name,
                                    std::string* value) = 0;
  virtual RegistryResult ReadNumber(std::string_view key, std::string_view name,
                                    uint32_t* value) = 0;
  virtual RegistryResult WriteString(std::string_view key, std::string_view name,
                                     std::string_view value) = 0;
  virtual RegistryResult WriteNumber(std::string_view key, std::string_view name,
                                     uint32_t value) = 0;
};

// The registry file of this user: $XDG_CONFIG_HOME/tamiru/user.reg, or
// ~/.config/tamiru/user.reg when XDG_CONFIG_HOME is unset.
std::string DefaultRegistryPath();

// A registry kept in the REGEDIT4 file at `path`. The file is read on every query and written
// whole (through a temporary file and a rename) on every change.
std::unique_ptr<Registry> MakeFileRegistry(std::string path);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_REGISTRY_H_
