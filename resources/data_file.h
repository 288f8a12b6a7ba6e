// DataFile: one data file of the game read whole into memory.
//
// Open data takes a path relative to the current directory (for example data/sysse/click.wav)
// and reads the loose file when there is one, else the entry of that name in the first pack
// archive up the path's directories (data/sysse.cab, then data.cab). Callers then consume the
// bytes from memory: as a block, byte by byte, or line by line for scripts. Decoders that can
// only open files by name get the data through extract, which leaves a path in the name buffer
// (a temporary file this object deletes on close, or the loose file itself).
//
// The same object also writes a text stream for reports. The player's files (settings, saves)
// are written through the platform's file store instead.
//
// Names and paths are Shift-JIS bytes and are used on disk as they are. Results are small
// integer codes, 0 for success, as each operation lists.
#ifndef TAMIRU_RESOURCES_DATA_FILE_H_
#define TAMIRU_RESOURCES_DATA_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

class Dialogs;

// Position of the last '/' or '\' in a Shift-JIS path, or npos. A '\' byte that is the second
// byte of a two-byte character is part of that character, not a separator.
size_t LastPathSeparator(std::string_view path);

// Whether a data name stays inside the game: a name relative to the game folder (or, when
// `mediumPath` is given, below the installation medium's data folder) that never climbs out
// with "..". An absolute name, a drive name ("C:") or one with a ".." part leads elsewhere.
// Names are Shift-JIS; '/' and '\' both separate parts. An empty name stays (it names
// nothing).
bool NameStaysInGame(std::string_view name, std::string_view mediumPath = {});

class DataFile {
 public:
  // The name buffer holds paths of at most this many bytes, terminator included.
  static constexpr size_t kNameCapacity = 260;
  // Prefix of the temporary files made by extract.
  static constexpr std::string_view kTempPrefix = "APPTMP";

  // `dialogBoxes` shows the error boxes of the text stream; it may be null (no boxes).
  explicit DataFile(Dialogs* dialogBoxes);
  // Closes, which also deletes a temporary file made by extract.
  ~DataFile();

  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Start of the data, followed by one 0 byte so text can be scanned as a C string; null when
  // nothing is loaded.
  const uint8_t* Data() const { return data.get(); }
  size_t Size() const { return size; }
  // The path given to open data or open stream, or the file left by extract.
  const std::string& Name() const { return name; }
  bool InArchive() const { return inArchive; }
  bool IsTemporary() const { return temporary; }

  // Opens a C stream for writing text (mode as for fopen). 1 on success; 0 when the stream
  // cannot be opened, after the box "ファイルのオープンに失敗しました。". Whatever was open
  // before is closed first.
  int OpenStream(std::string_view path, const char* mode);
  // Writes the text to the open stream; does nothing without one.
  void WriteText(std::string_view text);
  // Closes the stream (1 and the box "ファイルのクローズに失敗しました。" when that fails), frees
  // the data, deletes a temporary file made by extract and clears the name. 0 on success.
  int Close();

  // Deletes the named file: -1 for an empty name, 1 when it cannot be deleted, else 0, and
  // the caller's name is cleared (it names nothing any more).
  static int DeleteFile(char* fileName);
  static int DeleteFile(std::string* fileName);

  // Reads the whole file. 0 success; 1 the previous contents cannot be closed; 2 the size of
  // the loose file cannot be read; 3 no memory; 4 not found, a read failed or the path does not
  // fit the name buffer; 5 the file cannot be closed. On failure nothing is loaded. Only regular
  // files are read: a directory, named pipe or device, as the file or as an archive, counts as
  // not there (and is never waited on).
  int OpenData(std::string_view path);

  // Leaves the data as a file on disk whose path is then the name. Data from an archive, or
  // any data when `force` is set, goes to a new temporary file "APPTMP..." in the temporary
  // directory, which this object deletes when it is closed; a loose file's own path is kept
  // otherwise. Afterwards the data itself is freed. 0 success; 1 nothing loaded and no force;
  // 2 the temporary file cannot be made or written.
  int Extract(bool force);

  // Moves the cursor back to the start of the data.
  void Rewind() { cursor = 0; }
  // Copies the text up to the next CR LF (or the end of the data) into `buffer` with a
  // terminator and moves past the CR LF: 0. 1 at the end of the data, 3 without data. 2 when
  // `capacity` - 1 bytes were copied before the line ended; the rest stays for the next call.
  int ReadLine(char* buffer, size_t capacity);
  // As ReadLine, ending at the byte `delimiter` instead of CR LF and moving past that byte. The
  // delimiter is matched byte by byte, as the data may be any bytes, not only text.
  int ReadUntil(char* buffer, char delimiter, size_t capacity);
  // Copies `length` bytes at the cursor and moves past them: 0. 2 without data. 1 when fewer
  // than `length` bytes remain: what is left is copied, the rest of `destination` zeroed, and
  // the cursor left at the end.
  int ReadBytes(void* destination, size_t length);
  // Reads the byte at the cursor into `value` and moves past it: 0. 1 at the end, 2 without
  // data.
  int ReadByte(uint8_t* value);

  // The path of a loose picture file for a picture name given without its extension, or an
  // empty text when there is none. Tries the name as given and with ".png", ".jpg", ".jpeg",
  // ".bmp", ".gif"; then the same for the name's last part inside `programDirectory` (the
  // directory of the running program; empty to skip that step). Archives are not consulted.
  static std::string ResolvePictureName(std::string_view pictureName,
                                        std::string_view programDirectory);

 private:
  // Frees the data and clears the state that goes with it.
  void Release();
  // Writes the data into the temporary file made for extract.
  bool WriteTemporary(const std::string& path) const;

  Dialogs* dialogs;
  // Open only while writing text.
  std::FILE* stream = nullptr;
  std::string name;
  bool inArchive = false;
  // The name is a temporary file that this object deletes when it is closed.
  bool temporary = false;
  // size + 1 bytes; the last is always 0.
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  // Offset of the next byte to read.
  size_t cursor = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_RESOURCES_DATA_FILE_H_
