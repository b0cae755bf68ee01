<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Förnamn</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Efternamn</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Cargo</translation>
    </message>
    <message>
        <source>Företag</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Kundnummer</source>
        <translation>Número de cliente</translation>
    </message>
    <message>
        <source>Avsändare</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Vänliga hälsningar,
%1</source>
        <translation>Saludos cordiales,
%1</translation>
    </message>
    <message>
        <source>Hej {{Name}},

Skriv ditt meddelande här.</source>
        <translation>Hola {{Name}},

Escribe tu mensaje aquí.</translation>
    </message>
    <message>
        <source>Exempel – Kunduppföljning</source>
        <translation>Ejemplo – Seguimiento de clientes</translation>
    </message>
    <message>
        <source>En snabb uppföljning, {{Name}}</source>
        <translation>Un breve seguimiento, {{Name}}</translation>
    </message>
    <message>
        <source>Hej {{Name}},

Tack för vårt senaste samtal. Jag ville följa upp och höra hur det går för er på {{Company}}.

Du kan svara direkt på det här mejlet, så hjälper jag dig gärna.</source>
        <translation>Hola {{Name}},

Gracias por nuestra última conversación. Quería hacer un seguimiento y saber cómo les va en {{Company}}.

Puedes responder directamente a este correo y con gusto te ayudaré.</translation>
    </message>
    <message>
        <source>Exempelmottagare – ersätt kontaktfilen före utskick</source>
        <translation>Destinatario de ejemplo – reemplaza el archivo de contactos antes del envío</translation>
    </message>
</context>
</TS>
