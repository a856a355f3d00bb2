#pragma once
// Reads back the one-page PDFs that Qt's PDF writer makes: the page's media box, and for each
// picture drawn on it its size in pixels and where it lands, following the content stream's
// transformation matrices.
#include <QByteArray>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tav::test {

struct PdfPicture {
    int pixels_wide = 0;
    int pixels_high = 0;
    // In points from the page's top left corner, y downward.
    double left = 0, top = 0, width = 0, height = 0;
    std::string samples;  // the decoded RGB bytes, when the picture is stored losslessly
};

struct PdfPage {
    double width = 0, height = 0;  // points
    std::vector<PdfPicture> pictures;
};

namespace pdf_detail {

// The text between "N 0 obj" and "endobj".
inline std::string object(const std::string& pdf, int number) {
    std::string head = "\n";
    head += std::to_string(number);
    head += " 0 obj\n";
    const auto start = pdf.find(head);
    if (start == std::string::npos) return {};
    const auto end = pdf.find("endobj", start);
    return pdf.substr(start + head.size(),
                      end == std::string::npos ? std::string::npos : end - start - head.size());
}

inline std::optional<double> number_after(const std::string& text, const std::string& key) {
    const auto at = text.find(key);
    if (at == std::string::npos) return std::nullopt;
    std::istringstream in(text.substr(at + key.size()));
    double value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

// The stream of an object, inflated when it is Flate-compressed.
inline std::string stream_of(const std::string& body) {
    const auto start = body.find("stream\n");
    const auto end = body.rfind("endstream");
    if (start == std::string::npos || end == std::string::npos || end < start + 7) return {};
    std::string data = body.substr(start + 7, end - start - 7);
    if (body.find("/FlateDecode") == std::string::npos || body.find("/FlateDecode") > start) return data;
    // qUncompress wants the length first; it grows its buffer when the hint is short.
    QByteArray packed(4, '\0');
    packed[0] = 0x01;  // 16 MiB
    packed.append(data.data(), static_cast<qsizetype>(data.size()));
    const QByteArray plain = qUncompress(packed);
    return {plain.constData(), static_cast<std::size_t>(plain.size())};
}

using Matrix = std::array<double, 6>;  // a b c d e f

inline Matrix times(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],        m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3], m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

}  // namespace pdf_detail

inline std::optional<PdfPage> read_pdf_page(const std::string& pdf) {
    using namespace pdf_detail;
    PdfPage page;
    const auto box = pdf.find("/MediaBox [");
    if (box == std::string::npos) return std::nullopt;
    std::istringstream corners(pdf.substr(box + 11));
    double x0 = 0, y0 = 0;
    if (!(corners >> x0 >> y0 >> page.width >> page.height)) return std::nullopt;
    const std::string page_object = pdf.substr(pdf.rfind("/Type /Page\n", box));
    const auto contents = number_after(page_object, "/Contents ");
    if (!contents) return std::nullopt;
    std::istringstream words(stream_of(object(pdf, static_cast<int>(*contents))));
    Matrix current{1, 0, 0, 1, 0, 0};
    std::vector<Matrix> saved;
    std::vector<double> operands;
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end == word.c_str() + word.size() && !word.empty()) {
            operands.push_back(value);
            continue;
        }
        if (word == "q") saved.push_back(current);
        if (word == "Q" && !saved.empty()) {
            current = saved.back();
            saved.pop_back();
        }
        if (word == "cm" && operands.size() >= 6) {
            const auto m = operands.end() - 6;
            current = times({m[0], m[1], m[2], m[3], m[4], m[5]}, current);
        }
        if (word.starts_with("/Im")) {
            PdfPicture picture;
            const std::string image = object(pdf, std::stoi(word.substr(3)));
            picture.pixels_wide = static_cast<int>(number_after(image, "/Width ").value_or(0));
            picture.pixels_high = static_cast<int>(number_after(image, "/Height ").value_or(0));
            if (image.find("/DCTDecode") == std::string::npos) picture.samples = stream_of(image);
            // The unit square's top left corner (0, 1) and its sides.
            picture.left = current[2] + current[4];
            picture.top = page.height - (current[3] + current[5]);
            picture.width = std::hypot(current[0], current[1]);
            picture.height = std::hypot(current[2], current[3]);
            page.pictures.push_back(picture);
        }
        if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '-' &&
            word[0] != '.')
            operands.clear();
    }
    return page;
}

}  // namespace tav::test
