# The invoice in the accounting system's layout (report 52): the organisation, the
# sample of the payment order, the payer and the title in frHeader; the column captions
# in frHeaderT; the signatures with the document barcode under them in frSign.
# Continuation pages hide both header frames and start their rows at frHeader's top.
# The data labels are empty by design: on an account without a client or organisation
# the header stays empty.
Page rptAccount1C Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame frHeader Left=30 Top=20 Width=540 Height=196
  Label lRep(0) Left=0 Top=0 Width=540 Height=16 Caption="" FontSize=11 FontBold=True
  Label lRep(1) Left=0 Top=18 Width=540 Height=22 Caption=""
  Label lRep(2) Left=0 Top=44 Width=540 Height=12 Caption="Образец заполнения платежного поручения" Alignment=2 FontBold=True
  Label lRep(3) Left=0 Top=58 Width=165 Height=16 Caption="" BorderStyle=1
  Label lRep(4) Left=164.3 Top=58 Width=165 Height=16 Caption="" BorderStyle=1
  Label lRep(5) Left=0 Top=73.3 Width=329.3 Height=30 Caption="" BorderStyle=1
  Label lRep(9) Left=0 Top=102.6 Width=329.3 Height=32 Caption="" BorderStyle=1
  Label lRep(6) Left=328.6 Top=58 Width=45 Height=45.3 Caption=" Сч №" BorderStyle=1
  Label lRep(8) Left=372.9 Top=58 Width=167.1 Height=45.3 Caption="" BorderStyle=1
  Label lRep(10) Left=328.6 Top=102.6 Width=45 Height=16 Caption=" БИК" BorderStyle=1
  Label lRep(14) Left=372.9 Top=102.6 Width=167.1 Height=16 Caption="" BorderStyle=1
  Label lRep(13) Left=328.6 Top=117.9 Width=45 Height=16.7 Caption=" Сч №" BorderStyle=1
  Label lRep(16) Left=372.9 Top=117.9 Width=167.1 Height=16.7 Caption="" BorderStyle=1
  Label lRep(17) Left=0 Top=142 Width=540 Height=22 Caption=""
  Label lRep(7) Left=0 Top=168 Width=540 Height=22 Caption="" FontSize=14 FontBold=True
End
Frame frHeaderT Left=30 Top=218 Width=540 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=29.3 Top=0 Width=290 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=318.6 Top=0 Width=45 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=362.9 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=409.45 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=478.75 Top=0 Width=61.25 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=30 Top=241.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=241.3 Width=290 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=348.6 Top=241.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=392.9 Top=241.3 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=439.45 Top=241.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=508.75 Top=241.3 Width=61.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=30 Top=600 Width=540 Height=84 Visible=False
  Label lRep(11) Left=0 Top=10 Width=110 Height=12 Caption="Руководитель организации" FontBold=True
  Line lnSign(0) X1=112 Y1=22 X2=200 Y2=22
  Label lRep(15) Left=130 Top=24 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(19) Left=205 Top=10 Width=70 Height=12 Caption=""
  Label lRep(12) Left=280 Top=10 Width=80 Height=12 Caption="Главный бухгалтер" FontBold=True
  Line lnSign(1) X1=362 Y1=22 X2=450 Y2=22
  Label lRep(18) Left=380 Top=24 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(20) Left=455 Top=10 Width=85 Height=12 Caption=""
  Shape shBC(0) Left=0 Top=40 Width=1 Height=1 Visible=False
End
Frame fmFooter Left=30 Top=790 Width=540 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=290 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
