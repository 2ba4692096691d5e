// Writes every default report template into a folder (default "templates"):
// NAME.xltx for each registered description.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <string>

#include "office/default_templates.h"
#include "office/template_builder.h"

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "templates";
  ::mkdir(folder.c_str(), 0777);
  try {
    for (const auto& description : office::defaultTemplates())
      std::printf("%s\n", office::writeTemplate(description, folder).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_templates: %s\n", e.what());
    return 1;
  }
  return 0;
}
