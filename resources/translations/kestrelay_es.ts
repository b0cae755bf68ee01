<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <location filename="../../Quillfold/model/CampaignFactory.cpp" line="+47"/>
        <source>Exempelmottagare – ersätt kontaktfilen före utskick</source>
        <translation>Destinatario de ejemplo – reemplaza el archivo de contactos antes del envío</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Hej {{Name}},

Skriv ditt meddelande här.</source>
        <translation>Hola {{Name}},

Escribe tu mensaje aquí.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Hej {{Name}},

Tack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på {{Company}}.

Du kan svara direkt på det här mejlet, så hjälper jag dig gärna.</source>
        <translation>Hola {{Name}},

Gracias por nuestra última conversación. Quería hacer un seguimiento y saber cómo les va en {{Company}}.

Puedes responder directamente a este correo y con gusto te ayudaré.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Exempel – Kunduppföljning</source>
        <translation>Ejemplo – Seguimiento de clientes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>En snabb uppföljning, {{Name}}</source>
        <translation>Un breve seguimiento, {{Name}}</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/ContactFieldNames.cpp" line="+18"/>
        <source>Förnamn</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Efternamn</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Titel</source>
        <translation>Cargo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Företag</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kundnummer</source>
        <translation>Número de cliente</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Avsändare</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <location filename="../../Quillfold/model/SenderLocalizedClosing.cpp" line="+45"/>
        <source>Vänliga hälsningar,
%1</source>
        <translation>Saludos cordiales,
%1</translation>
    </message>
    <message>
        <location filename="../../Quillfold/text/MailMergeTokenCatalog.cpp" line="+25"/>
        <source>{{Name}}</source>
        <translation>{{Nombre completo}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Förnamn}}</source>
        <translation>{{Nombre}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Efternamn}}</source>
        <translation>{{Apellido}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Titel}}</source>
        <translation>{{Cargo}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Company}}</source>
        <translation>{{Empresa}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Email}}</source>
        <translation>{{Correo electrónico}}</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>{{Kundnummer}}</source>
        <translation>{{Número de cliente}}</translation>
    </message>
</context>
</TS>
