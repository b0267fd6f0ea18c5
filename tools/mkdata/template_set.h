#pragma once

#include <QList>
#include <QString>

namespace mkdata {

// One report template written from a template set.
struct SetTemplate {
    QString name; // file name without ".sab"
    QString text;
};

// Reads a .sabset file: report templates that share most of their body, kept in one
// source so that a correction is made once (the template format has no includes).
//
//     # comment
//     variant psp_md  medical accidents classes
//     variant psp_cm1
//     --
//     ...template text...
//     [[if medical]]
//     ...only in the variants with the flag...
//     [[else]]
//     ...only in the others...
//     [[end]]
//
// Above "--" each variant names its file and its flags. Below it, a line holding
// only [[if flag]], [[if !flag]], [[else]] or [[end]] keeps or drops the lines up to
// the next such line (they nest); [[template]] anywhere stands for the variant's name.
// Throws dbf::Error naming the file and line on any fault.
QList<SetTemplate> readTemplateSet(const QString& path);

} // namespace mkdata
