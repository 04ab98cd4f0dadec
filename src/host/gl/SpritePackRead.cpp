/*
 * Starts one std::async task in the constructor that lists the PNGs and reads the pack; its future
 * hands the Result to Take.
 */
#include "host/gl/SpritePackRead.h"

#include <chrono>

#include "host/StartupPhases.h"
#include "host/gl/SpriteFiles.h"

namespace host::gl {

SpritePackRead::SpritePackRead(std::string root)
    : m_result(std::async(std::launch::async, [root = std::move(root)] {
          auto start = std::chrono::steady_clock::now();
          Result read;
          read.root = root;
          // With a place for the warning, List does not log from this thread.
          read.sources = SpriteFiles::List(root, &read.missingAtlas);
          read.ok = read.pack.Read(SpriteFiles::PackFile(root), read.error);
          StartupPhases::Note(
              "sprite pack read",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
          return read;
      })) {}

SpritePackRead::~SpritePackRead() {
    // Take's get() leaves the future invalid, and waiting on it then is undefined.
    if (m_result.valid()) {
        m_result.wait();
    }
}

SpritePackRead::Result SpritePackRead::Take() { return m_result.get(); }

} // namespace host::gl
