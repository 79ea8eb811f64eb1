#pragma once
// The document actions: open a document (adding it to the collection first when asked), check
// whether the player holds one, and add, remove or clear the collection. Each takes its
// document ID from a Document parameter when parameterID names one; an ID that names no
// document leaves everything as it is (Clear included).

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionCheck.h"

namespace Kelv {

class ActionDocumentOpen : public Action {
public:
    int documentID = 0;
    int parameterID = -1;
    bool addToCollection = false;

    ActionDocumentOpen();
    KELV_ACTION_CLONE(ActionDocumentOpen)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionDocumentOpen, (Action), (documentID, parameterID, addToCollection), (), ())

private:
    int runtimeDocumentID = 0;
};

class ActionDocumentCheck : public ActionCheck {
public:
    int documentID = 0;
    int parameterID = -1;

    ActionDocumentCheck();
    KELV_ACTION_CLONE(ActionDocumentCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionDocumentCheck, (ActionCheck), (documentID, parameterID), (), ())

private:
    int runtimeDocumentID = 0;
};

enum class DocumentCollectionMethod : int { Add = 0, Remove = 1, Clear = 2 };
BOOST_DESCRIBE_ENUM(DocumentCollectionMethod, Add, Remove, Clear)

class ActionDocumentCollection : public Action {
public:
    int documentID = 0;
    int parameterID = -1;
    DocumentCollectionMethod documentCollectionMethod = DocumentCollectionMethod::Add;

    ActionDocumentCollection();
    KELV_ACTION_CLONE(ActionDocumentCollection)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionDocumentCollection, (Action), (documentID, parameterID, documentCollectionMethod), (),
                         ())

private:
    int runtimeDocumentID = 0;
};

// Registers the document actions for design data. Idempotent.
void RegisterDocumentActions();

}  // namespace Kelv
