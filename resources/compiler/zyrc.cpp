// The resource compiler: zuvovez-rc OUTPUT.cpp INPUT.zyimg...
// Reads the text images, checks them and writes the resource table that the
// library is built with. Errors go to stderr as "file:line: problem".
#include <fstream>
#include <iostream>
#include <sstream>

#include "resources/compiler/ResourceParser.h"

int main(int argc, char** argv) {
  using namespace zuvovez::rc;
  if (argc < 2) {
    std::cerr << "usage: zuvovez-rc OUTPUT.cpp INPUT.zyimg...\n";
    return 2;
  }
  try {
    std::vector<TParsedImage> images;
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::cerr << argv[i] << ": cannot open file\n";
        return 1;
      }
      std::ostringstream text;
      text << in.rdbuf();
      std::vector<TParsedImage> found = ParseResourceText(text.str(), argv[i]);
      if (found.empty()) throw TResourceError(std::string(argv[i]) + ":1: no image in file");
      images.insert(images.end(), found.begin(), found.end());
    }
    SortAndCheckNames(images);
    const std::string table = GenerateTable(images);
    // Rewrite the output only when it changes, so that an unchanged table
    // does not trigger a rebuild.
    std::ifstream old(argv[1], std::ios::binary);
    std::ostringstream oldText;
    if (old) oldText << old.rdbuf();
    if (!old || oldText.str() != table) {
      std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
      out << table;
      if (!out.flush()) {
        std::cerr << argv[1] << ": cannot write file\n";
        return 1;
      }
    }
  } catch (const TResourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
