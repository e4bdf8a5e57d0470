#pragma once

#include <QSize>

#include <memory>

class CVellumDoc;
class CVellumView;

// A view of the document as a document window shows it: given its first update, sized and on
// screen. Null, with a test failure, when the window is never exposed.
std::unique_ptr<CVellumView> ShowView(CVellumDoc& doc, QSize size);
