// tickvale-render-icon SVG SIZE OUT.png: the SVG drawn into a transparent SIZE×SIZE PNG.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exits with 2 for wrong usage and 1 when drawing or saving fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: tickvale-render-icon SVG SIZE OUT.png\n", stderr);
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  // Text that is no number becomes 0 and is refused below.
  const int size = QByteArray(argv[2]).toInt();
  if (!svg.isValid() || size <= 0) {
    std::fprintf(stderr, "tickvale-render-icon: cannot draw %s at %s\n", argv[1], argv[2]);
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  // Drawing must be finished before the image is saved.
  painter.end();
  return image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
