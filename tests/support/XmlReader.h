// A small, strict reader of XML documents, for the tests that read back what
// our own code writes as XML (the drags' SVG diagrams). It knows elements,
// attributes, text, the five named entities, character references, comments
// and the XML declaration; no DTD, no CDATA, no namespaces beyond names that
// hold a colon. Anything else, or a document that is not well-formed, is an
// error.
#pragma once

#include <map>
#include <string>
#include <vector>

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text; ///< the text among its children, entities resolved, joined

    /// The attribute's value, "" when it has none.
    std::string Attribute(const std::string& key) const;
    /// Every element below this one called `name`, in document order.
    std::vector<const XmlElement*> All(const std::string& name) const;
    /// Its own text, then that of each child in turn (in order for an element
    /// whose text all stands before or after its children).
    std::string AllText() const;
};

/// Reads `document` into `root`; false, with what is wrong and where in
/// `error`, when it is not well-formed.
bool ReadXml(const std::string& document, XmlElement& root, std::string& error);
