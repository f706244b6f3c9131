#include "images/EnteteImage.h"

#include "images/FormatImage.h"

namespace {

// The formats the program reads, each known by its first bytes: no two begin alike.
const FormatImage* const FormatsLus[] = {&FormatJpeg, &FormatPng, &FormatBmp, &FormatGif};

}  // namespace

EnteteImage LireEnteteImage(const QByteArray& octets)
{
    EnteteImage entete;
    entete.octets = octets;
    for (const FormatImage* format : FormatsLus) {
        if (!format->reconnait(octets))
            continue;
        entete.lecture = format->lireEntete(entete);
        if (entete.lecture)
            entete.format = format->nom;
        break;
    }
    if (entete.format.isEmpty())
        entete = EnteteImage();
    return entete;
}
