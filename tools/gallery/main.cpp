// Contact sheets: one PNG per folder group with every generated picture on a checkerboard,
// labelled by its path, so an artist can review the whole set at a glance.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
};

// Wardrobe folders get a sheet each; everything else groups by its first folder.
std::string groupOf(const std::string& path) {
    const auto first = path.find('/');
    const std::string head = path.substr(0, first);
    if ((head == "DressUP" || head == "Btn") && first != std::string::npos) {
        const auto second = path.find('/', first + 1);
        return head + "_" + path.substr(first + 1, second - first - 1);
    }
    return head;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    const double cell = 10;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.86);
    for (int j = 0; j * cell < h; ++j) {
        for (int i = (j % 2); i * cell < w; i += 2) {
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* loadPng(const std::string& resources, const std::string& path) {
    return cairo_image_surface_create_from_png((fs::path(resources) / (path + ".png")).c_str());
}

// The order the character's layers are stacked in the gameplay scene, bottom first.
const int kLayerOrder[] = {0, 2, 4, 7, 8, 9, 10, 1, 5, 6, 3};

// One sheet per category showing every item worn on the character with a default look, so a
// reviewer sees clothes on the body and the layers lining up, not just the loose pictures.
void dressedSheets(const std::string& resources, const std::string& out, const std::map<std::string, std::vector<Entry>>& groups) {
    for (int c = 0; c <= 10; ++c) {
        auto it = groups.find("DressUP_" + std::to_string(c));
        if (it == groups.end()) {
            continue;
        }
        const bool face = c >= 7;
        // Make-up is judged on the face, the rest on the whole figure.
        const double sx = face ? 168 : 0, sy = face ? 80 : 0, sw = face ? 176 : 512, sh = face ? 220 : 1024;
        const double scale = face ? 1.0 : 0.34;
        const int cellW = static_cast<int>(sw * scale) + 12, cellH = static_cast<int>(sh * scale) + 12;
        const int count = static_cast<int>(it->second.size());
        const int cols = std::min(count, face ? 8 : 8);
        const int rows = (count + cols - 1) / cols;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.86, 0.9, 0.96);
        cairo_paint(cr);
        for (int n = 0; n < count; ++n) {
            const int skin = n % 4;
            std::vector<std::string> layers{"Skin/" + std::to_string(skin)};
            for (int layer : kLayerOrder) {
                if (layer == c) {
                    layers.push_back("DressUP/" + std::to_string(c) + "/" + std::to_string(n));
                } else if (layer == 1) {
                    layers.push_back("Skin/Hair/" + std::to_string(skin));
                }
            }
            layers.push_back("Skin/hand/" + std::to_string(skin));
            const double x = (n % cols) * cellW + 6, y = (n / cols) * cellH + 6;
            cairo_save(cr);
            cairo_rectangle(cr, x, y, sw * scale, sh * scale);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            cairo_translate(cr, -sx, -sy);
            for (const std::string& l : layers) {
                cairo_surface_t* pic = loadPng(resources, l);
                if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                    cairo_set_source_surface(cr, pic, 0, 0);
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                    cairo_paint(cr);
                }
                cairo_surface_destroy(pic);
            }
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        const fs::path file = fs::path(out) / ("Dressed_" + std::to_string(c) + ".png");
        cairo_surface_write_to_png(sheet, file.c_str());
        cairo_surface_destroy(sheet);
        std::printf("%s\n", file.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, out;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0) {
            resources = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            out = argv[++i];
        }
    }
    if (resources.empty() || out.empty()) {
        std::fprintf(stderr, "usage: contact_sheet --resources DIR --out DIR\n");
        return 2;
    }
    std::ifstream list(fs::path(resources) / "resources.txt");
    if (!list) {
        std::fprintf(stderr, "contact_sheet: no resources.txt in %s\n", resources.c_str());
        return 1;
    }
    std::map<std::string, std::vector<Entry>> groups;
    std::vector<std::string> order;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        Entry e;
        in >> e.path >> e.width >> e.height;
        const std::string g = groupOf(e.path);
        if (groups.find(g) == groups.end()) {
            order.push_back(g);
        }
        groups[g].push_back(e);
    }
    fs::create_directories(out);
    for (const std::string& g : order) {
        const std::vector<Entry>& entries = groups[g];
        // Each picture is shown at full size up to 280 px on its long side, so small icons stay
        // readable next to full-screen backgrounds.
        auto scaleOf = [](const Entry& e) { return std::min(1.0, 280.0 / std::max(e.width, e.height)); };
        double maxW = 0, maxH = 0;
        for (const Entry& e : entries) {
            maxW = std::max(maxW, e.width * scaleOf(e));
            maxH = std::max(maxH, e.height * scaleOf(e));
        }
        const int cellW = std::max(150, static_cast<int>(maxW)) + 16;
        const int cellH = static_cast<int>(maxH) + 40;
        const int cols = std::max(1, std::min(static_cast<int>(entries.size()), std::max(1, 1800 / cellW)));
        const int rows = (static_cast<int>(entries.size()) + cols - 1) / cols;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const double x = (i % cols) * cellW + 8, y = (i / cols) * cellH + 8;
            const double w = e.width * scaleOf(e), h = e.height * scaleOf(e);
            checkerboard(cr, x, y, w, h);
            cairo_surface_t* pic = cairo_image_surface_create_from_png((fs::path(resources) / (e.path + ".png")).c_str());
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, w / cairo_image_surface_get_width(pic), h / cairo_image_surface_get_height(pic));
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
                cairo_rectangle(cr, x, y, w, h);
                cairo_fill(cr);
            }
            cairo_surface_destroy(pic);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            cairo_move_to(cr, x, y + h + 18);
            const std::string label = e.path + "  " + std::to_string(e.width) + "x" + std::to_string(e.height);
            cairo_show_text(cr, label.c_str());
        }
        cairo_destroy(cr);
        const fs::path file = fs::path(out) / (g + ".png");
        cairo_surface_write_to_png(sheet, file.c_str());
        cairo_surface_destroy(sheet);
        std::printf("%s\n", file.c_str());
    }
    dressedSheets(resources, out, groups);
    return 0;
}
